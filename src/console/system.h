// What the program needs from the system it runs on: its standard streams, standard error, and
// the message for a failure's code. One implementation per system, chosen by the build:
// system_posix.cpp (file descriptors) and system_windows.cpp (handles).
#ifndef PIZZA_COUNTER_CONSOLE_SYSTEM_H_
#define PIZZA_COUNTER_CONSOLE_SYSTEM_H_

#include <initializer_list>
#include <span>
#include <string_view>

#include "console/streams.h"

namespace console {

// Called before the first read or write: from then on a reader that has gone away, or a file that
// may grow no more, is a failed write and not a fatal signal.
void IgnoreWriteSignals();

// Whether standard input is typed at a console, where a line starting with Ctrl-Z ends it
// (Windows; see typed_input.h). Always false elsewhere, where the terminal ends the input itself.
bool InputIsTypedAtConsole();

// The process's standard input and output, one system call per Read or Write. A stream left
// non-blocking is waited on as a blocking one would be. Unread moves a file's position back, and
// is no failure on an input that has none.
class StandardInput final : public Input {
 public:
  Transfer Read(char* buffer, size_t capacity) override;
  int Unread(size_t count) override;
};

class StandardOutput final : public Output {
 public:
  Transfer Write(const char* data, size_t size) override;
  int Close() override;
};

// Writes `pieces` (at most eight) to standard error, one after the other. A failure is ignored:
// there is nowhere left to report it.
void WriteStandardError(std::initializer_list<std::string_view> pieces);

// The system's message for the failure `error` (a Transfer's), without a line break. May be
// written into `room`.
std::string_view ErrorMessage(int error, std::span<char> room);

}  // namespace console

#endif  // PIZZA_COUNTER_CONSOLE_SYSTEM_H_
