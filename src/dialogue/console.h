// The console: every text the program writes and every answer it reads goes through here.
#ifndef PIZZA_COUNTER_DIALOGUE_CONSOLE_H_
#define PIZZA_COUNTER_DIALOGUE_CONSOLE_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace dialogue {

// The longest decimal number: "-9223372036854775808".
constexpr size_t kMaxNumberSize = 20;

// Writes `value` in decimal at `out`, which has room for kMaxNumberSize characters; returns how
// many it wrote.
size_t FormatDecimal(int64_t value, char* out);

// Where answers come from.
class Input {
 public:
  virtual ~Input() = default;
  // Reads at most `capacity` bytes into `buffer`, waiting for at least one; returns how many,
  // or 0 at the end of the input or on a read error.
  virtual size_t Read(char* buffer, size_t capacity) = 0;
};

// Where texts go.
class Output {
 public:
  virtual ~Output() = default;
  // Writes all `size` bytes; returns 0, or the errno of the failure.
  virtual int Write(const char* data, size_t size) = 0;
};

// Input and output over file descriptors (the process's standard streams).
class FdInput final : public Input {
 public:
  explicit FdInput(int fd) : fd_(fd) {}
  size_t Read(char* buffer, size_t capacity) override;

 private:
  int fd_;
};

class FdOutput final : public Output {
 public:
  explicit FdOutput(int fd) : fd_(fd) {}
  int Write(const char* data, size_t size) override;

 private:
  int fd_;
};

// In-memory input, handed out at most `chunk` bytes per read.
class MemoryInput final : public Input {
 public:
  explicit MemoryInput(std::string_view text, size_t chunk = SIZE_MAX)
      : text_(text), chunk_(chunk) {}
  size_t Read(char* buffer, size_t capacity) override;

 private:
  std::string_view text_;
  size_t chunk_;
};

// In-memory output that keeps everything written; with `capacity` set, a write that would go past
// it fails with ENOSPC and keeps nothing of that write.
class StringOutput final : public Output {
 public:
  explicit StringOutput(size_t capacity = SIZE_MAX) : capacity_(capacity) {}
  int Write(const char* data, size_t size) override;
  std::string text;
  int writes = 0;

 private:
  size_t capacity_;
};

// Buffered prompts and answers. Output is held until the console must wait for input it does not
// have yet, until its buffer is full, or until Finish. After a failed write nothing more is
// written and no answer is read.
class Console {
 public:
  Console(Input& input, Output& output) : input_(input), output_(output) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Writes `prompt` and a line break, then reads one answer: a whitespace-separated token of an
  // optional sign and decimal digits within the signed 32-bit range. Any other token gets a
  // message, the rest of its line is skipped and the prompt is written again. Returns no answer
  // at the end of the input or after a failed write; from then on it returns no answer at once,
  // writing nothing.
  std::optional<int32_t> Ask(std::string_view prompt) {
    // Inline, so that the prompt is copied with its length known and the answer travels in
    // registers to the step.
    if (write_error_ != 0) exhausted_ = true;
    if (exhausted_) return std::nullopt;
    Tell(prompt);
    int32_t value = 0;
    if (!ReadAnswer(prompt, value)) return std::nullopt;
    return value;
  }

  // Writes `text` and a line break.
  void Tell(std::string_view text) {
    Put(text);
    Put("\n");
  }
  // Writes `text` as it is.
  void Put(std::string_view text) {
    if (text.size() > kOutputSize - out_len_) return PutLong(text);
    std::memcpy(out_ + out_len_, text.data(), text.size());
    out_len_ += text.size();
  }
  // Writes `value` in decimal.
  void PutNumber(int64_t value) {
    if (kOutputSize - out_len_ < kMaxNumberSize) Flush();
    out_len_ += FormatDecimal(value, out_ + out_len_);
  }

  // Writes out what is buffered. Returns 0, or the errno of the first write that failed.
  int Finish();

 private:
  enum class Token { kNumber, kOutOfRange, kNotNumber, kEnd };

  static constexpr size_t kInputSize = 64 * 1024;
  static constexpr size_t kOutputSize = 64 * 1024;

  void PutLong(std::string_view text);

  bool ReadAnswer(std::string_view prompt, int32_t& value);
  bool SkipBufferedSpace();
  bool SkipSpace();
  Token ReadToken(int32_t& value);
  Token ScanToken(int32_t& value);
  void DiscardLine();
  bool Fill();
  void Flush();

  Input& input_;
  Output& output_;
  size_t in_pos_ = 0;
  size_t in_end_ = 0;
  bool input_ended_ = false;
  bool exhausted_ = false;
  size_t out_len_ = 0;
  int write_error_ = 0;
  char in_[kInputSize];
  char out_[kOutputSize];
};

}  // namespace dialogue

#endif  // PIZZA_COUNTER_DIALOGUE_CONSOLE_H_
