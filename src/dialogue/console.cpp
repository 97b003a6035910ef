// Reading answers straight from a block buffer and writing texts into one large output buffer.
#include "dialogue/console.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace dialogue {

namespace {

constexpr std::string_view kOutOfRangeText = "Number out of range";
constexpr std::string_view kNotNumberText = "Please enter a number";

// Blank, tab, newline, vertical tab, form feed and carriage return separate answers.
inline bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The magnitude of the most negative answer; a token beyond it is out of range.
constexpr uint64_t kMaxMagnitude = uint64_t{1} << 31;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Streams

size_t FdInput::Read(char* buffer, size_t capacity) {
  for (;;) {
    ssize_t n = read(fd_, buffer, capacity);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno != EINTR) return 0;
  }
}

int FdOutput::Write(const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

size_t MemoryInput::Read(char* buffer, size_t capacity) {
  size_t n = std::min({capacity, chunk_, text_.size()});
  std::memcpy(buffer, text_.data(), n);
  text_.remove_prefix(n);
  return n;
}

int StringOutput::Write(const char* data, size_t size) {
  ++writes;
  if (size > capacity_ - text.size()) return ENOSPC;
  text.append(data, size);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Answers

std::optional<int32_t> Console::Ask(std::string_view prompt) {
  if (write_error_ != 0) exhausted_ = true;
  if (exhausted_) return std::nullopt;
  // Each pass consumes at least one byte of input, so a bad answer can never repeat the prompt
  // without reading further.
  for (;;) {
    Tell(prompt);
    int32_t value = 0;
    switch (ReadToken(value)) {
      case Token::kNumber:
        return value;
      case Token::kEnd:
        exhausted_ = true;
        return std::nullopt;
      case Token::kOutOfRange:
        Tell(kOutOfRangeText);
        DiscardLine();
        break;
      case Token::kNotNumber:
        Tell(kNotNumberText);
        DiscardLine();
        break;
    }
  }
}

// Scans one token byte by byte across refills, keeping only its sign and a magnitude that stops
// growing once past the range, so a token of any length takes no memory beyond the buffer.
Console::Token Console::ReadToken(int32_t& value) {
  for (;;) {
    if (in_pos_ == in_end_ && !Fill()) return Token::kEnd;
    if (!IsSpace(in_[in_pos_])) break;
    ++in_pos_;
  }
  bool negative = false;
  if (in_[in_pos_] == '+' || in_[in_pos_] == '-') {
    negative = in_[in_pos_] == '-';
    ++in_pos_;
  }
  bool has_digit = false;
  bool has_other = false;
  uint64_t magnitude = 0;
  for (;;) {
    if (in_pos_ == in_end_ && !Fill()) break;
    const char c = in_[in_pos_];
    if (IsSpace(c)) break;
    ++in_pos_;
    if (IsDigit(c)) {
      has_digit = true;
      if (magnitude <= kMaxMagnitude) magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
    } else {
      has_other = true;
    }
  }
  if (has_other || !has_digit) return Token::kNotNumber;
  if (magnitude > (negative ? kMaxMagnitude : kMaxMagnitude - 1)) return Token::kOutOfRange;
  value = static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude)
                                        : static_cast<int64_t>(magnitude));
  return Token::kNumber;
}

// Skips the rest of the current line, its line break included.
void Console::DiscardLine() {
  for (;;) {
    if (in_pos_ == in_end_ && !Fill()) return;
    const void* newline = std::memchr(in_ + in_pos_, '\n', in_end_ - in_pos_);
    if (newline != nullptr) {
      in_pos_ = static_cast<size_t>(static_cast<const char*>(newline) - in_) + 1;
      return;
    }
    in_pos_ = in_end_;
  }
}

// Called only when every buffered byte is used: the console is about to wait, so whatever it has
// written must be seen first. The end of the input is final; it is never read past.
bool Console::Fill() {
  if (input_ended_) return false;
  Flush();
  if (write_error_ != 0) {
    input_ended_ = true;
    return false;
  }
  const size_t n = input_.Read(in_, kInputSize);
  if (n == 0) {
    input_ended_ = true;
    return false;
  }
  in_pos_ = 0;
  in_end_ = n;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Texts

void Console::Tell(std::string_view text) {
  Put(text);
  Put("\n");
}

void Console::Put(std::string_view text) {
  if (text.size() > kOutputSize - out_len_) {
    Flush();
    if (text.size() > kOutputSize) {
      if (write_error_ == 0) write_error_ = output_.Write(text.data(), text.size());
      return;
    }
  }
  std::memcpy(out_ + out_len_, text.data(), text.size());
  out_len_ += text.size();
}

void Console::PutNumber(int64_t value) {
  char digits[20];
  char* start = digits + sizeof digits;
  // Works on the magnitude as unsigned so that the most negative value needs no special case.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    *--start = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) Put("-");
  Put(std::string_view(start, static_cast<size_t>(digits + sizeof digits - start)));
}

// A failed write stops all further output; what was buffered then is dropped.
void Console::Flush() {
  if (out_len_ > 0 && write_error_ == 0) write_error_ = output_.Write(out_, out_len_);
  out_len_ = 0;
}

int Console::Finish() {
  Flush();
  return write_error_;
}

}  // namespace dialogue
