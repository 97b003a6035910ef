// The command line: the program takes no arguments for its work, only --help and --version.
#ifndef PIZZA_COUNTER_CONSOLE_COMMAND_LINE_H_
#define PIZZA_COUNTER_CONSOLE_COMMAND_LINE_H_

#include <optional>

namespace console {

// Without arguments gives no status: the order is to be taken. Otherwise writes what the
// arguments ask for and gives the exit status: for --help (or -h) the usage on standard output,
// 0; for --version "pizza-counter <version>" on standard output, 0; for anything else, or more
// than one argument, "pizza-counter: unexpected argument '<argument>'" and a hint on standard
// error, 2. When standard output cannot be written, the write error is reported and the status
// is 1.
std::optional<int> AnswerArguments(int argc, const char* const* argv, const char* version);

}  // namespace console

#endif  // PIZZA_COUNTER_CONSOLE_COMMAND_LINE_H_
