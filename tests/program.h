// Runs the built pizza-counter as a child process on given input and captures what it writes.
#ifndef PIZZA_COUNTER_TESTS_PROGRAM_H_
#define PIZZA_COUNTER_TESTS_PROGRAM_H_

#include <cstddef>
#include <string>

namespace testing_support {

// How the child's standard streams are set up. kSlowPipe: a pipe left non-blocking for the child,
// which the test fills (input) or drains (output) a little at a time, so that the child's calls
// find it not ready now and then.
enum class Stdin { kFile, kClosed, kDevNull, kDirectory, kSlowPipe };
// kSmallFile: a file that may grow to kSmallFileSize bytes only (RLIMIT_FSIZE, with SIGXFSZ left
// at its default action); what it holds is the output.
enum class Stdout { kCapture, kDevFull, kDevNull, kClosedPipe, kSmallFile, kSlowPipe };
constexpr long kSmallFileSize = 100;
enum class Stderr { kCapture, kClosed };

constexpr size_t kMaxCapture = size_t{256} << 20;

struct Run {
  std::string out;
  std::string err;
  int status = -1;      // exit status, or -1 when killed by a signal
  bool killed = false;  // for running longer, or writing more, than allowed
};

struct Streams {
  Stdin in = Stdin::kFile;
  Stdout out = Stdout::kCapture;
  Stderr err = Stderr::kCapture;
  size_t stack_limit = 0;  // RLIMIT_STACK of the child in bytes; 0 leaves it as it is
};

// Runs `argv` (a program and its arguments) with `input` as its whole standard input. A child
// still running after `seconds`, or writing more than kMaxCapture bytes, is killed; the run then
// has what it wrote so far.
Run RunCommand(const char* const* argv, const std::string& input, Streams streams = {},
               int seconds = 10);

// Runs the built pizza-counter in the same way.
Run RunProgram(const std::string& input, Streams streams = {}, int seconds = 10);

}  // namespace testing_support

#endif  // PIZZA_COUNTER_TESTS_PROGRAM_H_
