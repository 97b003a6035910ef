// Runs the built pizza-counter as a child process on given input and captures what it writes.
#ifndef PIZZA_COUNTER_TESTS_PROGRAM_H_
#define PIZZA_COUNTER_TESTS_PROGRAM_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// How the child's standard streams are set up. kSlowPipe: a pipe left non-blocking for the child,
// which the test fills (input) or drains (output) a little at a time, so that the child's calls
// find it not ready now and then. kShared: the open file Streams::shared_input, left open, so that
// runs one after another share its position, as the runs in a shell's `{ a; b; } < file` do.
enum class Stdin { kFile, kClosed, kDevNull, kDirectory, kSlowPipe, kShared };
// kSmallFile: a file that may grow to kSmallFileSize bytes only (RLIMIT_FSIZE, with SIGXFSZ left
// at its default action); what it holds is the output.
enum class Stdout { kCapture, kClosed, kDevFull, kDevNull, kClosedPipe, kSmallFile, kSlowPipe };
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
  int shared_input = -1;   // for Stdin::kShared
  // Called once the child has started, before any of its output is taken: a child that writes
  // more than a pipe holds waits there meanwhile.
  void (*on_start)(int shared_input) = nullptr;
};

// A temporary file that holds `text`, open for reading at its start; the caller closes it.
int InputFile(const std::string& text);

// Runs `argv` (a program and its arguments) with `input` as its whole standard input. A child
// still running after `seconds`, or writing more than kMaxCapture bytes, is killed; the run then
// has what it wrote so far.
Run RunCommand(const char* const* argv, const std::string& input, Streams streams = {},
               int seconds = 10);

// The program under test: the one built here, or the one the build names together with the
// launcher that starts it (the Windows program under wine, or one for another processor under
// qemu).
constexpr const char* kLauncher = PIZZA_TEST_LAUNCHER;  // empty for none
inline bool UnderLauncher() { return kLauncher[0] != '\0'; }

// Whether the program under test is the Windows program, under wine; under any other launcher it
// is a Linux program for another processor, under qemu.
constexpr bool kWindowsProgram = std::string_view(PIZZA_COUNTER_BINARY).ends_with(".exe");

// A text as the program under test gives it: the Linux program's, or the Windows program's under
// wine (for a failure's message, wine's own texts for the system's codes).
inline std::string SystemMessage(const char* linux_text, const char* wine_text) {
  return kWindowsProgram ? wine_text : linux_text;
}

// The command line that starts the program under test with `arguments`, ended by a null pointer.
std::vector<const char*> ProgramCommand(const std::vector<const char*>& arguments = {});

// Runs the program under test in the same way.
Run RunProgram(const std::string& input, Streams streams = {}, int seconds = 10);

}  // namespace testing_support

// Skips a test that needs what only the program built here has (a Linux mechanism, a Linux
// binary), saying why.
#define SKIP_UNDER_LAUNCHER(why)           \
  if (!testing_support::UnderLauncher()) { \
  } else                                   \
    GTEST_SKIP() << "not for the program under " << testing_support::kLauncher << ": " << (why)

// Skips a test that needs what only a Linux program has, saying why.
#define SKIP_FOR_WINDOWS_PROGRAM(why)      \
  if (!testing_support::kWindowsProgram) { \
  } else                                   \
    GTEST_SKIP() << "not for the Windows program: " << (why)

#endif  // PIZZA_COUNTER_TESTS_PROGRAM_H_
