// Runs the built pizza-counter as a child process on given input and captures what it writes.
#ifndef PIZZA_COUNTER_TESTS_PROGRAM_H_
#define PIZZA_COUNTER_TESTS_PROGRAM_H_

#include <string>

namespace testing_support {

// How the child's standard streams are set up.
enum class Stdin { kFile, kClosed, kDevNull };
enum class Stdout { kCapture, kDevFull, kDevNull, kClosedPipe };

struct Run {
  std::string out;
  std::string err;
  int status = -1;       // exit status, or -1 when killed by a signal
  long max_rss_kib = 0;  // peak resident size of the child
};

// Runs `program` (the built pizza-counter by default) with `input` as its whole standard input.
Run RunProgram(const std::string& input, Stdin in = Stdin::kFile, Stdout out = Stdout::kCapture,
               const std::string& program = PIZZA_COUNTER_BINARY);

// Runs `argv` (a program and its arguments) in the same way, e.g. under valgrind.
Run RunCommand(const char* const* argv, const std::string& input, Stdout out = Stdout::kCapture);

}  // namespace testing_support

#endif  // PIZZA_COUNTER_TESTS_PROGRAM_H_
