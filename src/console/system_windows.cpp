// The system layer on Windows: the standard handles, and the system's messages for failures.
#include <windows.h>

#include <charconv>

#include "console/system.h"

namespace console {

namespace {

// ReadFile and WriteFile take a 32-bit size; a call moves at most this much.
constexpr size_t kMaxCall = size_t{1} << 30;

DWORD CallSize(size_t size) { return static_cast<DWORD>(size < kMaxCall ? size : kMaxCall); }

}  // namespace

// Windows has no signal for a failed write: it fails the call.
void IgnoreWriteSignals() {}

// The program reads and writes the handles themselves, never through the C runtime's streams,
// so no "\n" becomes "\r\n" and no byte is taken for the end of a file: the bytes are those of
// any other system. Only a console's own input needs a rule of its own.
bool InputIsTypedAtConsole() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

Transfer StandardInput::Read(char* buffer, size_t capacity) {
  DWORD n = 0;
  if (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, CallSize(capacity), &n, nullptr)) {
    return {n, 0};
  }
  // A pipe whose writer has gone fails the read; that is the end of the input, as the end of a
  // file is.
  const DWORD error = GetLastError();
  if (error == ERROR_BROKEN_PIPE) return {};
  return {0, static_cast<int>(error)};
}

// Only a file on disk has a position; a pipe or a console has none to move back.
int StandardInput::Unread(size_t count) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (GetFileType(input) != FILE_TYPE_DISK) return 0;
  LARGE_INTEGER back;
  back.QuadPart = -static_cast<LONGLONG>(count);
  return SetFilePointerEx(input, back, nullptr, FILE_CURRENT) ? 0
                                                              : static_cast<int>(GetLastError());
}

Transfer StandardOutput::Write(const char* data, size_t size) {
  DWORD n = 0;
  if (WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), data, CallSize(size), &n, nullptr)) {
    return {n, 0};
  }
  return {0, static_cast<int>(GetLastError())};
}

int StandardOutput::Close() {
  return CloseHandle(GetStdHandle(STD_OUTPUT_HANDLE)) ? 0 : static_cast<int>(GetLastError());
}

void WriteStandardError(std::initializer_list<std::string_view> pieces) {
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  for (std::string_view piece : pieces) {
    DWORD n = 0;
    if (!WriteFile(error, piece.data(), CallSize(piece.size()), &n, nullptr)) return;
  }
}

std::string_view ErrorMessage(int error, std::span<char> room) {
  const DWORD code = error == kNothingWritten ? ERROR_IO_DEVICE : static_cast<DWORD>(error);
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           code, 0, room.data(), static_cast<DWORD>(room.size()), nullptr);
  // The system's message ends with a line break, which the report writes itself.
  while (n > 0 && (room[n - 1] == '\n' || room[n - 1] == '\r')) --n;
  if (n > 0) return {room.data(), n};
  // A code the system has no message for is given as its number.
  constexpr std::string_view kPrefix = "error ";
  kPrefix.copy(room.data(), kPrefix.size());
  const char* end =
      std::to_chars(room.data() + kPrefix.size(), room.data() + room.size(), code).ptr;
  return {room.data(), static_cast<size_t>(end - room.data())};
}

}  // namespace console
