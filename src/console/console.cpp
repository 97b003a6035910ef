// Reading answers straight from a block buffer and writing texts into one large output buffer.
#include "console/console.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace console {

namespace {

constexpr std::string_view kOutOfRangeText = "Number out of range\n";
constexpr std::string_view kNotNumberText = "Please enter a number\n";

// Blank, tab, newline, vertical tab, form feed and carriage return separate answers. Looked up
// in a table: one load where two comparisons joined by || made a branch, which took a tenth off
// the mispredicted branches of a session.
constexpr std::array<bool, 256> kSpaces = [] {
  std::array<bool, 256> spaces{};
  for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) spaces[c] = true;
  return spaces;
}();
inline bool IsSpace(char c) { return kSpaces[static_cast<unsigned char>(c)]; }

// The magnitude of the most negative answer, and the most digits (leading zeros aside) that an
// answer in range has.
constexpr uint64_t kMaxMagnitude = uint64_t{1} << 31;
constexpr ptrdiff_t kMaxDigits = 10;

// The answer of a sign and a magnitude in range.
inline int32_t ToAnswer(bool negative, uint64_t magnitude) {
  return static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude)
                                       : static_cast<int64_t>(magnitude));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Answers

// After a scan that gave no answer: reads more when the scan ran into the end of the buffer,
// and after a token that is no number writes why and the prompt again, skipping the rest of the
// line. Reads on until an answer or the end. Each pass consumes at least one byte of input or
// finds the input ended, so a bad answer can never repeat the prompt without reading further.
Console::Scan Console::AskAgain(std::string_view prompt, Scan scan) {
  for (;;) {
    switch (scan.token) {
      case Token::kNumber:
        return scan;
      case Token::kEnd:
        no_answer_ = true;
        return scan;
      case Token::kUnfinished:
        Fill();
        break;
      case Token::kOutOfRange:
      case Token::kNotNumber:
        Write(scan.token == Token::kOutOfRange ? kOutOfRangeText : kNotNumberText);
        DiscardLine();
        Write(prompt);
        break;
    }
    scan = ReadToken();
  }
}

// Scans one token from the buffered input. The byte after the buffered ones is always a NUL (see
// Fill), which stops the blank and digit loops at the end of the buffer without a bound check of
// their own, so a typical answer of a few digits costs a few instructions a byte. A scan that
// runs into the end of the buffer before the input has ended is unfinished: the start of the
// token stays, and the caller reads more after it and scans again from the token's start. So
// the scan makes no call and saves no registers. Blanks (the one after a number goes with it),
// signs, leading zeros and refills are marked unlikely, so that a usual answer runs straight
// through, and digits are taken as unsigned bytes, which needs no sign extension. Against a scan
// that refilled by itself, these took the time of a token from 12 to 5 ns. A token that is no
// number is left at its first wrong byte: the rest of its line is skipped anyway.
Console::Scan Console::ReadToken() {
  const char* at = next_;
  if (IsSpace(*at)) [[unlikely]] {
    do {
      ++at;
    } while (IsSpace(*at));
  }
  const char* const start = at;
  const bool negative = *at == '-';
  if (negative || *at == '+') [[unlikely]] {
    ++at;
  }
  const char* const digits = at;
  if (*at == '0') [[unlikely]] {
    do {
      ++at;
    } while (*at == '0');
  }
  const char* const significant = at;
  uint64_t magnitude = 0;
  for (;; ++at) {
    const unsigned digit = static_cast<unsigned char>(*at) - unsigned{'0'};
    if (digit > 9) break;
    magnitude = magnitude * 10 + digit;
  }
  if (at == end_) [[unlikely]] {
    if (!input_ended_) {
      next_ = start;
      return {Token::kUnfinished, 0};
    }
    if (start == end_) return {Token::kEnd, 0};
  }
  next_ = at;
  // Digits, then a blank, and at most nine of them, which are always in range: the usual answer,
  // told by one branch. The blank goes with it, so that the next scan usually starts at its token.
  const bool blank_after = IsSpace(*at);
  if ((at != digits) & blank_after & (at - significant < kMaxDigits)) [[likely]] {
    next_ = at + 1;
    return {Token::kNumber, ToAnswer(negative, magnitude)};
  }
  // Otherwise a bad token stays, as the skip of the rest of its line may need its blank. A number
  // may also end at the end of the input (all read, so `at` is at the end).
  if (at == digits || (!blank_after && at != end_)) return {Token::kNotNumber, 0};
  if (at - significant > kMaxDigits || magnitude > (negative ? kMaxMagnitude : kMaxMagnitude - 1)) {
    return {Token::kOutOfRange, 0};
  }
  if (blank_after) next_ = at + 1;
  return {Token::kNumber, ToAnswer(negative, magnitude)};
}

// Moves the bytes from next_ to the end of the buffer, the start of a token that ran into the
// end, to the front. Those can only be a sign and digits (the scan would have stopped at
// anything else), so a token too long to keep is shortened to one that reads the same: its
// sign, its digits without the leading zeros (one kept if all are zeros), and at most one digit
// more than a number in range has. Returns how many bytes it kept.
size_t Console::KeepUnfinishedToken() {
  const char* from = next_;
  const char* const end = end_;
  char* to = in_;
  if (from != end && (*from == '-' || *from == '+')) *to++ = *from++;
  while (end - from > 1 && *from == '0') ++from;
  const size_t kept_digits = std::min(static_cast<size_t>(end - from), size_t{kMaxDigits + 1});
  std::memmove(to, from, kept_digits);
  return static_cast<size_t>(to - in_) + kept_digits;
}

// Skips the rest of the current line, its line break included.
void Console::DiscardLine() {
  for (;;) {
    if (next_ == end_ && !Fill()) return;
    const void* newline = std::memchr(next_, '\n', static_cast<size_t>(end_ - next_));
    if (newline != nullptr) {
      next_ = static_cast<const char*>(newline) + 1;
      return;
    }
    next_ = end_;
  }
}

// Called only when every buffered byte is scanned: the console is about to wait, so whatever it
// has written must be seen first. The start of an unfinished token stays and the read goes after
// it. The end of the input and a failed read are final: at a terminal one Ctrl-D is enough, and
// a broken input is not asked again.
bool Console::Fill() {
  if (input_ended_) return false;
  Flush();
  if (write_error_ != 0) {
    input_ended_ = true;
    return false;
  }
  const size_t kept = KeepUnfinishedToken();
  Transfer read;
  do {
    read = input_.Read(in_ + kept, kInputSize - kept);
  } while (read.error == EINTR);
  const size_t bytes = read.error != 0 ? 0 : read.bytes;
  in_[kept + bytes] = '\0';
  next_ = in_;
  end_ = in_ + kept + bytes;
  if (bytes == 0) {
    read_error_ = read.error;
    input_ended_ = true;
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Texts

// Only for a text that does not fit in what is left of the buffer.
void Console::WriteLong(std::string_view text) {
  Flush();
  if (text.size() > kOutputSize) return WriteAll(text.data(), text.size());
  std::memcpy(out_, text.data(), text.size());
  out_len_ = text.size();
}

// A write that takes nothing without saying why would be retried forever; it is a failure.
void Console::WriteAll(const char* data, size_t size) {
  while (size > 0 && write_error_ == 0) {
    const Transfer written = output_.Write(data, size);
    if (written.error == EINTR) continue;
    if (written.error != 0 || written.bytes == 0) {
      write_error_ = written.error != 0 ? written.error : EIO;
      return;
    }
    data += written.bytes;
    size -= written.bytes;
  }
}

// A failed write stops all further output; what was buffered then is dropped.
void Console::Flush() {
  if (out_len_ > 0) WriteAll(out_, out_len_);
  out_len_ = 0;
}

int Console::Finish() {
  Flush();
  return write_error_;
}

}  // namespace console
