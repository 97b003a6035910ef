// The file-descriptor streams: one system call each, its errno passed on as it is, except that a
// stream left non-blocking is waited on as a blocking one would wait.
#include "console/streams.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace console {

namespace {

// True after a call failed only because the stream is non-blocking and not ready: whoever set the
// stream up (a shell's job, a scripting runtime) may have left it so, and the order must not end
// for that. Waits until the stream is ready, or until a signal interrupts the wait.
bool WaitedUntilReady(int fd, short events) {
  if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
  pollfd ready = {fd, events, 0};
  poll(&ready, 1, -1);
  return true;
}

}  // namespace

Transfer FdInput::Read(char* buffer, size_t capacity) {
  for (;;) {
    const ssize_t n = read(fd_, buffer, capacity);
    if (n >= 0) return {static_cast<size_t>(n), 0};
    if (!WaitedUntilReady(fd_, POLLIN)) return {0, errno};
  }
}

Transfer FdOutput::Write(const char* data, size_t size) {
  for (;;) {
    const ssize_t n = write(fd_, data, size);
    if (n >= 0) return {static_cast<size_t>(n), 0};
    if (!WaitedUntilReady(fd_, POLLOUT)) return {0, errno};
  }
}

}  // namespace console
