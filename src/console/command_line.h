// The command line: the program takes no arguments for its work, only --help and --version.
#ifndef PIZZA_COUNTER_CONSOLE_COMMAND_LINE_H_
#define PIZZA_COUNTER_CONSOLE_COMMAND_LINE_H_

#include "console/console.h"

namespace console {

// What the arguments ask for.
enum class Request {
  kOrder,     // none: take an order
  kAnswered,  // --help (or -h) or --version: the usage or the version line is written
  kRefused,   // anything else: refused, exit status 2
};

// Without arguments writes nothing. For --help (or -h) writes the usage to `console`, for
// --version "pizza-counter <version>", the copyright and the licence; for any other argument, or
// more than one, writes "pizza-counter: unexpected argument <argument>", quoted so that no
// control byte in it reaches the terminal, and a hint to standard error.
Request ReadArguments(int argc, const char* const* argv, const char* version, Console& console);

}  // namespace console

#endif  // PIZZA_COUNTER_CONSOLE_COMMAND_LINE_H_
