// Byte streams: where answers come from and where texts go, and their file-descriptor forms.
#ifndef PIZZA_COUNTER_CONSOLE_STREAMS_H_
#define PIZZA_COUNTER_CONSOLE_STREAMS_H_

#include <cstddef>

namespace console {

// What one read or write call moved: a number of bytes, or the errno of its failure.
struct Transfer {
  size_t bytes = 0;
  int error = 0;
};

// Where answers come from.
class Input {
 public:
  virtual ~Input() = default;
  // Reads at most `capacity` bytes into `buffer`, waiting for at least one. No bytes and no error
  // is the end of the input. May fail with EINTR, to be called again.
  virtual Transfer Read(char* buffer, size_t capacity) = 0;
};

// Where texts go.
class Output {
 public:
  virtual ~Output() = default;
  // Writes the first bytes of `data`, as many as it takes of the `size` (`size` is above 0).
  // May fail with EINTR, to be called again.
  virtual Transfer Write(const char* data, size_t size) = 0;
};

// One read or write call on a file descriptor (the process's standard streams). One that finds a
// non-blocking descriptor not ready waits for it with poll and calls again.
class FdInput final : public Input {
 public:
  explicit FdInput(int fd) : fd_(fd) {}
  Transfer Read(char* buffer, size_t capacity) override;

 private:
  int fd_;
};

class FdOutput final : public Output {
 public:
  explicit FdOutput(int fd) : fd_(fd) {}
  Transfer Write(const char* data, size_t size) override;

 private:
  int fd_;
};

}  // namespace console

#endif  // PIZZA_COUNTER_CONSOLE_STREAMS_H_
