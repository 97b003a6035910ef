// The usage, the version line and the refusal of an unexpected argument.
#include "console/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "console/error_report.h"

namespace console {

namespace {

constexpr std::string_view kUsage =
    "Usage: pizza-counter [--help | --version]\n"
    "Takes one customer's order at a pizza counter: writes numbered menus to standard output,\n"
    "reads the answers, whole numbers, from standard input, and ends with the itemised bill.\n"
    "\n"
    "Exit status: 0 when the order is taken and its bill written; 1 when the input cannot be\n"
    "read or the output cannot be written; 2 for an unexpected argument.\n"
    "\n"
    "See pizza-counter(1).\n";

// Writes `text` whole to standard output; 0, or the errno of the write that failed.
int WriteOut(std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(STDOUT_FILENO, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

int Finish(int write_error) {
  if (write_error == 0) return 0;
  ReportError("write", write_error);
  return 1;
}

}  // namespace

std::optional<int> AnswerArguments(int argc, const char* const* argv, const char* version) {
  if (argc <= 1) return std::nullopt;
  const std::string_view argument = argv[1];
  if (argc == 2 && (argument == "--help" || argument == "-h")) return Finish(WriteOut(kUsage));
  if (argc == 2 && argument == "--version") {
    int error = WriteOut("pizza-counter ");
    if (error == 0) error = WriteOut(version);
    if (error == 0) error = WriteOut("\n");
    return Finish(error);
  }
  const char* const unexpected =
      argument == "--help" || argument == "-h" || argument == "--version" ? argv[2] : argv[1];
  dprintf(STDERR_FILENO,
          "pizza-counter: unexpected argument '%s'\n"
          "Try 'pizza-counter --help' for more information.\n",
          unexpected);
  return 2;
}

}  // namespace console
