// The usage, the version line and the refusal of an unexpected argument.
#include "console/command_line.h"

#include <string_view>

#include "console/system.h"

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

}  // namespace

Request ReadArguments(int argc, const char* const* argv, const char* version, Console& console) {
  if (argc <= 1) return Request::kOrder;
  const std::string_view first = argv[1];
  const bool help = first == "--help" || first == "-h";
  const bool known = help || first == "--version";
  if (argc == 2 && known) {
    if (help) {
      console.Write(kUsage);
    } else {
      console.Write("pizza-counter ");
      console.Write(version);
      console.Write("\n");
    }
    return Request::kAnswered;
  }
  WriteStandardError({"pizza-counter: unexpected argument '", argv[known ? 2 : 1],
                      "'\nTry 'pizza-counter --help' for more information.\n"});
  return Request::kRefused;
}

}  // namespace console
