// The POSIX streams' calls on any file descriptor, for the standard streams and their tests.
#ifndef PIZZA_COUNTER_CONSOLE_SYSTEM_POSIX_H_
#define PIZZA_COUNTER_CONSOLE_SYSTEM_POSIX_H_

#include <cstddef>

#include "console/streams.h"

namespace console {

// One read or write call on `fd`, its errno passed on as it is (EINTR as kInterrupted). A call
// that finds a non-blocking descriptor not ready waits for it with poll and is made again.
Transfer ReadFd(int fd, char* buffer, size_t capacity);
Transfer WriteFd(int fd, const char* data, size_t size);
// Moves the position of `fd` back by `count` bytes: 0, or the errno of the failure. A descriptor
// that cannot seek (a pipe, a terminal, a socket) is left as it is, and that is no failure.
int UnreadFd(int fd, size_t count);
// Closes `fd`: 0, or the errno of the failure.
int CloseFd(int fd);

}  // namespace console

#endif  // PIZZA_COUNTER_CONSOLE_SYSTEM_POSIX_H_
