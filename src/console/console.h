// The console: every text of the order is written, and every answer read, through here.
#ifndef PIZZA_COUNTER_CONSOLE_CONSOLE_H_
#define PIZZA_COUNTER_CONSOLE_CONSOLE_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "console/number.h"
#include "console/streams.h"

namespace console {

// The console's own reason for ending the input, which no system uses as a code: the input is
// UTF-16 text, of two bytes a letter, in which no answer can be read. Its text is the one
// reported.
inline constexpr int kUtf16Input = -3;
inline constexpr std::string_view kUtf16InputText =
    "the answers are UTF-16 text: save them as plain text (ASCII or UTF-8)";

// Buffered prompts and answers. Output is held until the console must wait for input it does not
// have yet, until its buffer is full, or until Finish. After a failed write nothing more is
// written and no more input is read; the end of the input, or a failed read, is never read past.
class Console {
 public:
  // The buffers' sizes for a run: output goes out in large blocks, so that a long script costs
  // few write calls; input is read in smaller ones, as a terminal or a pipe hands out little at a
  // time anyway.
  static constexpr size_t kInputSize = 64 * 1024;
  static constexpr size_t kOutputSize = 256 * 1024;
  // The least each buffer may hold: a byte order mark, and the longest number written.
  static constexpr size_t kMinInputSize = 3;
  static constexpr size_t kMinOutputSize = kMaxNumberSize;

  // Reads into `in` and writes out of `out`, which the owner keeps for the console's life and
  // which hold at least kMinInputSize and kMinOutputSize bytes.
  Console(Input& input, Output& output, std::span<char> in, std::span<char> out)
      : input_(input), output_(output), in_(in), out_(out), next_(in.data()), end_(in.data()) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Writes `prompt` (its line break included), then reads one answer: a token between white
  // space of an optional sign and decimal digits within the signed 32-bit range. Any other token
  // gets a message, the rest of its line is skipped and the prompt is written again. Gives no
  // answer once Ended(), writing nothing.
  std::optional<int32_t> Ask(std::string_view prompt) {
    // Inline, so that the prompt is copied with its length known. The askers above pass an
    // answer on as a new one, `return *answer;`: the natural `return answer;` copies the optional
    // through memory, a load that each answer would then wait on.
    if (Ended()) return std::nullopt;
    Write(prompt);
    Scan scan = ReadToken();
    if (scan.token != Token::kNumber) {
      scan = AskAgain(prompt, scan);
      if (scan.token != Token::kNumber) return std::nullopt;
    }
    return scan.value;
  }

  // True once a question found no answer (the input ended or could not be read) or a write
  // failed: no question will get an answer from now on.
  bool Ended() const { return no_answer_ || write_error_ != 0; }

  // Writes `text` as it is.
  void Write(std::string_view text) {
    if (text.size() > out_.size() - out_len_) return WriteLong(text);
    std::memcpy(out_.data() + out_len_, text.data(), text.size());
    out_len_ += text.size();
  }
  // Writes `value` in decimal.
  void WriteNumber(int64_t value) {
    if (out_.size() - out_len_ < kMaxNumberSize) Flush();
    char* const out = out_.data();
    out_len_ = static_cast<size_t>(FormatNumber(out + out_len_, value) - out);
  }

  // Moves the input back over what was read ahead and not scanned, so that the next reader of the
  // same open file starts just past the last answer taken and the one blank after it. Called once
  // no more answers are wanted. Returns 0, or the code of the failure.
  int UnreadRest();

  // Writes out what is buffered and closes the output; nothing is written after. Returns 0, or
  // the code of the first write that failed, or else of the close.
  int Finish();
  // 0, or the code of the read that failed and so ended the input, or kUtf16Input.
  int read_error() const { return read_error_; }

 private:
  enum class Token { kNumber, kOutOfRange, kNotNumber, kEnd };
  // What a token was, and its value when a number; small enough to come back in a register.
  struct Scan {
    Token token;
    int32_t value;
  };

  void WriteLong(std::string_view text);
  void WriteAll(const char* data, size_t size);
  void Flush();

  // What Peek and Next give at the end of the input.
  static constexpr int kEndOfInput = -1;

  // The byte at next_ (0 to 255), reading more once every buffered byte is scanned, or
  // kEndOfInput. Inline, so that a byte already buffered costs a compare and a load.
  int Peek() {
    if (next_ == end_ && !Fill()) return kEndOfInput;
    return static_cast<unsigned char>(*next_);
  }
  // Steps past the byte at next_ (which Peek gave) and peeks at the one after it.
  int Next() {
    ++next_;
    return Peek();
  }

  Scan ReadToken();
  Scan AskAgain(std::string_view prompt, Scan scan);
  void DiscardLine();
  bool Fill();
  // One read into `at`, made again when a signal cuts it short. Gives 0 at the end of the input
  // or a failed read, after which the input has ended.
  size_t ReadInto(char* at, size_t room);
  // Given the first `bytes` of the input in in_, of which there may be more after the call:
  // where its answers start.
  size_t SkipByteOrderMark(size_t& bytes);

  Input& input_;
  Output& output_;
  const std::span<char> in_;
  const std::span<char> out_;
  const char* next_;      // the next byte to scan, in in_
  const char* end_;       // the end of the buffered input, in in_
  bool at_start_ = true;  // nothing of the input read yet
  bool input_ended_ = false;
  bool no_answer_ = false;  // a question found no answer
  int read_error_ = 0;
  size_t out_len_ = 0;
  int write_error_ = 0;
};

}  // namespace console

#endif  // PIZZA_COUNTER_CONSOLE_CONSOLE_H_
