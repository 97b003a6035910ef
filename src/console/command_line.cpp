// The usage, the version, and the refusal of an unexpected argument.
#include "console/command_line.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "console/system.h"

namespace console {

namespace {

constexpr std::string_view kUsage =
    "Usage: pizza-counter\n"
    "  or:  pizza-counter --help\n"
    "  or:  pizza-counter --version\n"
    "Take one customer's order at a pizza counter: numbered menus go to standard output,\n"
    "whole-number answers come from standard input, and the order ends with the itemised\n"
    "bill at an operation answer other than 1 to 4, or at the end of the input.\n"
    "\n"
    "  -h, --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "Exit status:\n"
    " 0  if the order is taken and its bill written,\n"
    " 1  if the input cannot be read, or a file of answers cannot be left just past\n"
    "    this order's last one, or the output cannot be written,\n"
    " 2  if the arguments are other than none or one of the options above.\n"
    "\n"
    "See pizza-counter(1).\n";

constexpr std::string_view kCopyright =
    "Copyright (c) 2026 The pizza-counter authors.\n"
    "License: MIT\n";

// A line for standard error, built in a fixed buffer and written in one call when it fits; one
// longer than the buffer (an argument can be long) goes out in several.
class ErrorLine {
 public:
  void Append(std::string_view text) {
    for (char c : text) Append(c);
  }
  void Append(char c) {
    if (size_ == sizeof text_) Write();
    text_[size_++] = c;
  }
  void Write() {
    WriteStandardError({std::string_view(text_, size_)});
    size_ = 0;
  }

 private:
  char text_[4096];
  size_t size_ = 0;
};

// Bytes that a terminal may take as a command: the controls, and every byte past ASCII (the
// program keeps to the C locale, where none of them is a printable character).
bool IsUnprintable(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte >= 0x7f;
}

// Writes an unprintable byte as it is written inside $'...': a C escape, or three octal digits.
void AppendEscaped(char byte, ErrorLine& line) {
  const auto c = static_cast<unsigned char>(byte);
  constexpr std::string_view kNamed = "\a\b\t\n\v\f\r";
  constexpr std::string_view kLetters = "abtnvfr";
  line.Append('\\');
  const size_t named = kNamed.find(byte);
  if (named != std::string_view::npos) return line.Append(kLetters[named]);
  line.Append(static_cast<char>('0' + (c >> 6)));
  line.Append(static_cast<char>('0' + ((c >> 3) & 7)));
  line.Append(static_cast<char>('0' + (c & 7)));
}

// Quotes `argument` as GNU tools quote a file name in a message, so that it can be read back
// and pasted into a shell, and no byte of it reaches the terminal raw: 'as it is'; "it's" for
// one with a single quote and nothing that a shell expands inside double quotes (an interactive
// bash takes a `!` there for its history); otherwise single quotes,
// with '\'' for a single quote and each run of unprintable bytes in $'...' between them, as in
// 'a'$'\033''[2J'.
void AppendQuoted(std::string_view argument, ErrorLine& line) {
  const bool unprintable = std::any_of(argument.begin(), argument.end(), IsUnprintable);
  const bool single_quote = argument.find('\'') != std::string_view::npos;
  if (!unprintable && single_quote && argument.find_first_of("\"$`\\!") == std::string_view::npos) {
    line.Append('"');
    line.Append(argument);
    line.Append('"');
    return;
  }
  line.Append('\'');
  bool quoted = true;  // inside '...'
  size_t i = 0;
  while (i < argument.size()) {
    if (IsUnprintable(argument[i])) {
      if (quoted) line.Append('\'');
      line.Append("$'");
      while (i < argument.size() && IsUnprintable(argument[i])) AppendEscaped(argument[i++], line);
      line.Append('\'');
      quoted = false;
    } else if (argument[i] == '\'') {
      line.Append(quoted ? "'\\''" : "\\'");
      ++i;
    } else {
      if (!quoted) line.Append('\'');
      quoted = true;
      line.Append(argument[i++]);
    }
  }
  if (quoted) line.Append('\'');
}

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
      console.Write(kCopyright);
    }
    return Request::kAnswered;
  }
  ErrorLine line;
  line.Append("pizza-counter: unexpected argument ");
  AppendQuoted(argv[known ? 2 : 1], line);
  line.Append("\nTry 'pizza-counter --help' for more information.\n");
  line.Write();
  return Request::kRefused;
}

}  // namespace console
