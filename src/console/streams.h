// Byte streams: where answers come from and where texts go.
#ifndef PIZZA_COUNTER_CONSOLE_STREAMS_H_
#define PIZZA_COUNTER_CONSOLE_STREAMS_H_

#include <cstddef>

namespace console {

// What one read or write call moved: a number of bytes, or the code of its failure. A code is the
// system's own (errno's value, or GetLastError's on Windows), or one of those below, which no
// system uses.
struct Transfer {
  size_t bytes = 0;
  int error = 0;
};

// The call was cut short by a signal before it moved anything; it is to be made again.
inline constexpr int kInterrupted = -1;
// A write took nothing and gave no reason: the output failed all the same.
inline constexpr int kNothingWritten = -2;

// Where answers come from.
class Input {
 public:
  virtual ~Input() = default;
  // Reads at most `capacity` bytes into `buffer`, waiting for at least one. No bytes and no error
  // is the end of the input. May fail with kInterrupted.
  virtual Transfer Read(char* buffer, size_t capacity) = 0;
  // Moves the input back over the last `count` bytes that reads handed out, so that the next
  // reader of the same open file starts with them. Returns 0, or the code of the failure. An
  // input that has no position to move (a pipe, a terminal) drops them: nothing is said.
  virtual int Unread(size_t /*count*/) { return 0; }
};

// Where texts go.
class Output {
 public:
  virtual ~Output() = default;
  // Writes the first bytes of `data`, as many as it takes of the `size` (`size` is above 0).
  // May fail with kInterrupted.
  virtual Transfer Write(const char* data, size_t size) = 0;
  // Ends the output once all is written: some file systems report a lost write only here.
  // Returns 0, or the code of the failure.
  virtual int Close() = 0;
};

}  // namespace console

#endif  // PIZZA_COUNTER_CONSOLE_STREAMS_H_
