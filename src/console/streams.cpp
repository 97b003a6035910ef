// The file-descriptor streams: one system call each, its errno passed on as it is.
#include "console/streams.h"

#include <unistd.h>

#include <cerrno>

namespace console {

Transfer FdInput::Read(char* buffer, size_t capacity) {
  const ssize_t n = read(fd_, buffer, capacity);
  if (n < 0) return {0, errno};
  return {static_cast<size_t>(n), 0};
}

Transfer FdOutput::Write(const char* data, size_t size) {
  const ssize_t n = write(fd_, data, size);
  if (n < 0) return {0, errno};
  return {static_cast<size_t>(n), 0};
}

}  // namespace console
