// In-memory streams, for driving the console from tests and the fuzzer: input handed out in
// pieces of chosen sizes, output that takes a few bytes per call, is interrupted, or fails.
#ifndef PIZZA_COUNTER_TESTS_SUPPORT_MEMORY_STREAMS_H_
#define PIZZA_COUNTER_TESTS_SUPPORT_MEMORY_STREAMS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/streams.h"

namespace console {

// Hands `text` out in reads of the sizes in `pieces`, taken in turn and repeated (one read for
// all of it when `pieces` is empty; a piece of 0 is a kInterrupted failure). The end of the text is
// the end of the input, or the failure `error_at_end` when that is set. Each read fills the buffer
// past what it returned with digits, which must never be taken as input. Unread moves back as a
// file does, or fails with `unread_error` when that is set.
class MemoryInput final : public Input {
 public:
  explicit MemoryInput(std::string_view text, std::vector<size_t> pieces = {})
      : text_(text), pieces_(std::move(pieces)) {}
  Transfer Read(char* buffer, size_t capacity) override;
  int Unread(size_t count) override;

  // What the next read would hand out.
  std::string_view rest() const { return text_.substr(offset_); }

  int error_at_end = 0;
  int unread_error = 0;
  int reads = 0;            // calls, the failed ones included
  int reads_after_end = 0;  // calls after one that returned the end of the input
  int unreads = 0;          // calls, the failed ones included

 private:
  std::string_view text_;
  size_t offset_ = 0;
  std::vector<size_t> pieces_;
  size_t next_piece_ = 0;
  bool ended_ = false;
};

// Keeps what is written. At most `per_call` bytes are taken per call; every `interrupt_every`-th
// call (0: none) fails with kInterrupted; once `capacity` bytes are kept, further calls fail with
// ENOSPC. By default that is far more than any session writes, but little enough that output
// running away in a broken build fails fast instead of filling the memory. With `watched` set, the
// first failure notes how many reads that input had had by then. With `expected` set, what is
// written is compared with it instead of kept, so that a long session costs no memory: `matches`
// stays true while every byte taken is the next one of `expected`.
class StringOutput final : public Output {
 public:
  static constexpr size_t kDefaultCapacity = size_t{1} << 30;

  explicit StringOutput(size_t capacity = kDefaultCapacity, size_t per_call = SIZE_MAX,
                        int interrupt_every = 0)
      : capacity_(capacity), per_call_(per_call), interrupt_every_(interrupt_every) {}
  Transfer Write(const char* data, size_t size) override;
  // Returns close_error, and counts the call.
  int Close() override;

  // Bytes taken so far, kept or compared.
  size_t size() const { return size_; }

  std::string text;
  int writes = 0;  // calls, the failed ones included
  int close_error = 0;
  int closes = 0;
  const MemoryInput* watched = nullptr;
  int reads_at_failure = -1;
  std::optional<std::string_view> expected;
  bool matches = true;

 private:
  size_t size_ = 0;
  size_t capacity_;
  size_t per_call_;
  int interrupt_every_;
};

}  // namespace console

#endif  // PIZZA_COUNTER_TESTS_SUPPORT_MEMORY_STREAMS_H_
