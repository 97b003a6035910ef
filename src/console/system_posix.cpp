// The system layer on POSIX: file descriptors 0, 1 and 2, and strerror's messages.
#include "console/system_posix.h"

#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "console/system.h"

namespace console {

namespace {

// True after a call failed only because the stream is non-blocking and not ready: whoever set the
// stream up (a shell's job, a scripting runtime) may have left it so, and the order must not end
// for that. Waits until the stream is ready, or until a signal interrupts the wait. A wait that
// fails otherwise is the call's failure, with the wait's errno: calling again would find the
// stream still not ready, and wait and fail again, without end.
bool WaitedUntilReady(int fd, short events) {
  if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
  pollfd ready = {fd, events, 0};
  return poll(&ready, 1, -1) >= 0 || errno == EINTR;
}

Transfer Failure() { return {0, errno == EINTR ? kInterrupted : errno}; }

}  // namespace

Transfer ReadFd(int fd, char* buffer, size_t capacity) {
  for (;;) {
    const ssize_t n = read(fd, buffer, capacity);
    if (n >= 0) return {static_cast<size_t>(n), 0};
    if (!WaitedUntilReady(fd, POLLIN)) return Failure();
  }
}

Transfer WriteFd(int fd, const char* data, size_t size) {
  for (;;) {
    const ssize_t n = write(fd, data, size);
    if (n >= 0) return {static_cast<size_t>(n), 0};
    if (!WaitedUntilReady(fd, POLLOUT)) return Failure();
  }
}

// A position past 2 GiB must not overflow, on a 32-bit processor too.
static_assert(sizeof(off_t) == 8, "build with _FILE_OFFSET_BITS=64");

int UnreadFd(int fd, size_t count) {
  if (lseek(fd, -static_cast<off_t>(count), SEEK_CUR) >= 0 || errno == ESPIPE) return 0;
  return errno;
}

// On Linux a close cut short by a signal has released the descriptor all the same; it is not
// to be made again, and is no failure.
int CloseFd(int fd) { return close(fd) == 0 || errno == EINTR ? 0 : errno; }

void IgnoreWriteSignals() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

bool InputIsTypedAtConsole() { return false; }

Transfer StandardInput::Read(char* buffer, size_t capacity) {
  return ReadFd(STDIN_FILENO, buffer, capacity);
}

int StandardInput::Unread(size_t count) { return UnreadFd(STDIN_FILENO, count); }

Transfer StandardOutput::Write(const char* data, size_t size) {
  return WriteFd(STDOUT_FILENO, data, size);
}

int StandardOutput::Close() { return CloseFd(STDOUT_FILENO); }

// In one call, so that the line is not torn by another process writing to the same place.
void WriteStandardError(std::initializer_list<std::string_view> pieces) {
  constexpr size_t kMaxPieces = 8;
  iovec parts[kMaxPieces];
  int count = 0;
  for (std::string_view piece : pieces) {
    if (count == kMaxPieces) break;
    parts[count++] = {const_cast<char*>(piece.data()), piece.size()};
  }
  [[maybe_unused]] const ssize_t ignored = writev(STDERR_FILENO, parts, count);
}

std::string_view ErrorMessage(int error, std::span<char>) {
  return std::strerror(error == kNothingWritten ? EIO : error);
}

}  // namespace console
