// Reading answers straight from a block buffer and writing texts into one large output buffer.
#include "dialogue/console.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dialogue {

namespace {

constexpr std::string_view kOutOfRangeText = "Number out of range";
constexpr std::string_view kNotNumberText = "Please enter a number";

// Blank, tab, newline, vertical tab, form feed and carriage return separate answers.
inline bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Nine digits are always within range.
constexpr ptrdiff_t kShortDigits = 9;

// The magnitude of the most negative answer; a token beyond it is out of range.
constexpr uint64_t kMaxMagnitude = uint64_t{1} << 31;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Numbers

// Two digits at a time from a table, writing from the last digit back; the magnitude is taken as
// unsigned so that the most negative value needs no special case.
size_t FormatDecimal(int64_t value, char* out) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  size_t digits = 1;
  for (uint64_t rest = magnitude; rest >= 10; rest /= 100) digits += rest >= 100 ? 2 : 1;
  const size_t size = digits + (value < 0 ? 1 : 0);
  char* at = out + size;
  while (magnitude >= 100) {
    const size_t pair = static_cast<size_t>(magnitude % 100) * 2;
    magnitude /= 100;
    *--at = kPairs[pair + 1];
    *--at = kPairs[pair];
  }
  if (magnitude >= 10) {
    *--at = kPairs[magnitude * 2 + 1];
    *--at = kPairs[magnitude * 2];
  } else {
    *--at = static_cast<char>('0' + magnitude);
  }
  if (value < 0) out[0] = '-';
  return size;
}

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

// ---------------------------------------------------------------------------------------------
// Answers

// Reads until an answer or the end, the prompt being written; false when there is none. Each
// pass consumes at least one byte of input, so a bad answer can never repeat the prompt without
// reading further.
bool Console::ReadAnswer(std::string_view prompt, int32_t& value) {
  for (;;) {
    switch (ReadToken(value)) {
      case Token::kNumber:
        return true;
      case Token::kEnd:
        exhausted_ = true;
        return false;
      case Token::kOutOfRange:
        Tell(kOutOfRangeText);
        break;
      case Token::kNotNumber:
        Tell(kNotNumberText);
        break;
    }
    DiscardLine();
    Tell(prompt);
  }
}

// Skips the white space in the buffer; true when a token's first byte follows there.
bool Console::SkipBufferedSpace() {
  const char* at = in_ + in_pos_;
  const char* const end = in_ + in_end_;
  while (at < end && IsSpace(*at)) ++at;
  in_pos_ = static_cast<size_t>(at - in_);
  return at < end;
}

// Skips white space, refilling as needed; false at the end of the input.
bool Console::SkipSpace() {
  while (!SkipBufferedSpace()) {
    if (!Fill()) return false;
  }
  return true;
}

// Most answers are a few digits ending before the buffer does; they are read here in one pass,
// with no refill. Everything else (white space or a token reaching the end of the buffer, a sign,
// a long or bad token) goes to the complete scan.
Console::Token Console::ReadToken(int32_t& value) {
  if (!SkipBufferedSpace()) return ScanToken(value);
  const char* const start = in_ + in_pos_;
  const char* const end = in_ + in_end_;
  const char* const limit = end - start > kShortDigits ? start + kShortDigits : end;
  const char* digit = start;
  int32_t number = 0;
  for (; digit < limit && IsDigit(*digit); ++digit) number = number * 10 + (*digit - '0');
  if (digit == start || digit == end || !IsSpace(*digit)) return ScanToken(value);
  in_pos_ = static_cast<size_t>(digit - in_);
  value = number;
  return Token::kNumber;
}

// Scans one token across refills, keeping only its sign and a magnitude that stops growing once
// past the range, so a token of any length takes no memory beyond the buffer. Each scan runs on
// local pointers within the buffered bytes and refills only at their end.
Console::Token Console::ScanToken(int32_t& value) {
  if (!SkipSpace()) return Token::kEnd;
  const bool negative = in_[in_pos_] == '-';
  if (negative || in_[in_pos_] == '+') ++in_pos_;
  bool has_digit = false;
  bool has_other = false;
  uint64_t magnitude = 0;
  for (;;) {
    const char* at = in_ + in_pos_;
    const char* const end = in_ + in_end_;
    for (; at < end && !IsSpace(*at); ++at) {
      if (IsDigit(*at)) {
        has_digit = true;
        if (magnitude <= kMaxMagnitude)
          magnitude = magnitude * 10 + static_cast<uint64_t>(*at - '0');
      } else {
        has_other = true;
      }
    }
    in_pos_ = static_cast<size_t>(at - in_);
    if (at < end || !Fill()) break;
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

// Only for a text that does not fit in what is left of the buffer.
void Console::PutLong(std::string_view text) {
  Flush();
  if (text.size() > kOutputSize) {
    if (write_error_ == 0) write_error_ = output_.Write(text.data(), text.size());
    return;
  }
  std::memcpy(out_, text.data(), text.size());
  out_len_ = text.size();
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
