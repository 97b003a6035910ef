// Reading answers straight from a block buffer and writing texts into one large output buffer.
#include "console/console.h"

#include <array>
#include <cstring>

namespace console {

namespace {

constexpr std::string_view kOutOfRangeText = "Number out of range\n";
constexpr std::string_view kNotNumberText = "Please enter a number\n";

// Blank, tab, newline, vertical tab, form feed and carriage return separate answers. Looked up
// in a table, so that telling them needs no branch of its own; the end of the input is none.
constexpr std::array<bool, 256> kSpaces = [] {
  std::array<bool, 256> spaces{};
  for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) spaces[c] = true;
  return spaces;
}();
inline bool IsSpace(int c) { return c >= 0 && kSpaces[c]; }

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

// After a token that is no answer: at the end of the input gives up, and otherwise writes why
// and the prompt again, skips the rest of the line and scans on, until an answer or the end.
// A bad token leaves at least its first byte, or the end of a line, for the skip to consume, so
// a bad answer can never repeat the prompt without reading further.
Console::Scan Console::AskAgain(std::string_view prompt, Scan scan) {
  while (scan.token != Token::kNumber) {
    if (scan.token == Token::kEnd) {
      no_answer_ = true;
      return scan;
    }
    Write(scan.token == Token::kOutOfRange ? kOutOfRangeText : kNotNumberText);
    DiscardLine();
    Write(prompt);
    scan = ReadToken();
  }
  return scan;
}

// A token is scanned keeping only its sign, its value and how many digits it has: a token of any
// length needs no room of its own, and one cut across reads reads as if it came whole. Digits
// past the most that an answer in range has only make it out of range, so the value stops
// growing there and never wraps. A number's blank goes with it, so that the next scan usually
// starts at its token; a bad token stays at its first wrong byte, as the skip of the rest of its
// line may need that byte if it is the line break.
Console::Scan Console::ReadToken() {
  int c = Peek();
  while (IsSpace(c)) c = Next();
  if (c == kEndOfInput) return {Token::kEnd, 0};
  const bool negative = c == '-';
  if (negative || c == '+') c = Next();
  bool has_digits = false;
  while (c == '0') {
    has_digits = true;
    c = Next();
  }
  uint64_t magnitude = 0;
  ptrdiff_t significant = 0;  // digits after the leading zeros
  for (; c >= '0' && c <= '9'; c = Next()) {
    if (significant <= kMaxDigits) magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    ++significant;
  }
  has_digits = has_digits || significant > 0;
  if (!has_digits || !(c == kEndOfInput || IsSpace(c))) return {Token::kNotNumber, 0};
  if (significant > kMaxDigits || magnitude > (negative ? kMaxMagnitude : kMaxMagnitude - 1)) {
    return {Token::kOutOfRange, 0};
  }
  if (c != kEndOfInput) ++next_;
  return {Token::kNumber, ToAnswer(negative, magnitude)};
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
// has written must be seen first. The end of the input and a failed read are final: at a
// terminal one Ctrl-D at the start of a line is enough, and a broken input is not asked again.
bool Console::Fill() {
  if (input_ended_) return false;
  Flush();
  if (write_error_ != 0) {
    input_ended_ = true;
    return false;
  }
  size_t bytes = ReadInto(in_.data(), in_.size());
  size_t start = 0;
  if (at_start_) {
    at_start_ = false;
    start = SkipByteOrderMark(bytes);
  }
  next_ = in_.data() + start;
  end_ = in_.data() + bytes;
  // A read that held only a byte order mark leaves nothing to scan yet.
  return next_ != end_ || Fill();
}

size_t Console::ReadInto(char* at, size_t room) {
  Transfer read;
  do {
    read = input_.Read(at, room);
  } while (read.error == kInterrupted);
  if (read.error == 0 && read.bytes > 0) return read.bytes;
  read_error_ = read.error;
  input_ended_ = true;
  return 0;
}

// Editors on Windows may begin a file with a byte order mark, whose bytes may come in more than
// one read: while those read so far begin a mark, more are read. UTF-8's is skipped as if
// absent. UTF-16's begins a text of two bytes a letter, in which no answer can be read: the
// input ends there, failed, so that the order closes empty and the run says why.
size_t Console::SkipByteOrderMark(size_t& bytes) {
  constexpr std::string_view kUtf8 = "\xEF\xBB\xBF";
  for (const std::string_view mark :
       {kUtf8, std::string_view("\xFF\xFE"), std::string_view("\xFE\xFF")}) {
    while (bytes < mark.size() && mark.starts_with({in_.data(), bytes}) && !input_ended_) {
      bytes += ReadInto(in_.data() + bytes, in_.size() - bytes);
    }
    if (!std::string_view(in_.data(), bytes).starts_with(mark)) continue;
    if (mark == kUtf8) return mark.size();
    read_error_ = kUtf16Input;
    input_ended_ = true;
    return bytes;
  }
  return 0;
}

// A customer's answers may be followed in the same file by the next customer's, which a run
// after this one is to read: one call puts back what the block read took too much.
int Console::UnreadRest() {
  const size_t rest = static_cast<size_t>(end_ - next_);
  next_ = end_;
  return rest == 0 ? 0 : input_.Unread(rest);
}

// ---------------------------------------------------------------------------------------------
// Texts

// Only for a text that does not fit in what is left of the buffer.
void Console::WriteLong(std::string_view text) {
  Flush();
  if (text.size() > out_.size()) return WriteAll(text.data(), text.size());
  std::memcpy(out_.data(), text.data(), text.size());
  out_len_ = text.size();
}

// A write that takes nothing without saying why would be retried forever; it is a failure.
void Console::WriteAll(const char* data, size_t size) {
  while (size > 0 && write_error_ == 0) {
    const Transfer written = output_.Write(data, size);
    if (written.error == kInterrupted) continue;
    if (written.error != 0 || written.bytes == 0) {
      write_error_ = written.error != 0 ? written.error : kNothingWritten;
      return;
    }
    data += written.bytes;
    size -= written.bytes;
  }
}

// A failed write stops all further output; what was buffered then is dropped.
void Console::Flush() {
  if (out_len_ > 0) WriteAll(out_.data(), out_len_);
  out_len_ = 0;
}

// Output that has already failed is closed all the same, but its failure is the one reported.
int Console::Finish() {
  Flush();
  const int close_error = output_.Close();
  if (write_error_ == 0) write_error_ = close_error;
  return write_error_;
}

}  // namespace console
