// Reading answers straight from a block buffer and writing texts into one large output buffer.
#include "console/console.h"

#include <array>
#include <cstring>

namespace console {

namespace {

constexpr std::string_view kOutOfRangeText = "Number out of range\n";
constexpr std::string_view kNotNumberText = "Please enter a number\n";

// Blank, tab, newline, vertical tab, form feed and carriage return separate answers. Looked up
// in a table, so that telling them needs no branch of its own.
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

// Whether the scan at `at` may go on past the end of the buffered bytes: false at any other
// byte. At the end (the NUL after them, see Fill) reads more, and `at` follows next_ to the new
// bytes, or to the end of the input when there are none.
bool Console::Refill(const char*& at) {
  if (at != end_) return false;
  next_ = at;
  const bool more = Fill();
  at = next_;
  return more;
}

// Nearly every token lies whole in the buffered bytes. So it is scanned there first, by a scan
// that calls nothing and so saves no registers; one that runs into their end is scanned again
// from its start, which the buffer still holds, by the same scan reading more as it goes.
Console::Scan Console::ReadToken() {
  const char* const start = next_;
  bool unfinished = false;
  const Scan scan = ScanToken([this, &unfinished](const char*& at) {
    unfinished = unfinished || (at == end_ && !input_ended_);
    return false;
  });
  if (!unfinished) return scan;
  next_ = start;
  return ScanAcrossReads();
}

// Kept out of line, so that ReadToken makes no call but this tail call: inlined (as GCC does with a
// function called once), the call to Fill would make every scan save and restore registers.
[[gnu::noinline]] Console::Scan Console::ScanAcrossReads() {
  return ScanToken([this](const char*& at) { return Refill(at); });
}

// A token is scanned keeping only its sign, its value and how many digits it has: a token of any
// length needs no room of its own. Each loop stops at the first byte that does not belong, the
// NUL after the buffered bytes included, so it needs no bound check of its own; only there is
// `more` asked whether the token goes on in bytes not yet read. The scan walks a local pointer,
// stored back once: through the member, every byte read would have to store it first, as a char
// may alias it. Digits past the most that an answer in range has only make it out of range, so
// the value stops growing there and never wraps. A number's blank goes with it, so that the next
// scan usually starts at its token; a bad token stays at its first wrong byte, as the skip of the
// rest of its line may need that byte if it is the line break.
template <typename More>
inline Console::Scan Console::ScanToken(More more) {
  const char* at = next_;
  do {
    while (IsSpace(*at)) ++at;
  } while (more(at));
  if (at == end_) {
    next_ = at;
    return {Token::kEnd, 0};
  }
  const bool negative = *at == '-';
  if (negative || *at == '+') ++at;
  bool has_digits = false;
  do {
    while (*at == '0') {
      ++at;
      has_digits = true;
    }
  } while (more(at));
  uint64_t magnitude = 0;
  ptrdiff_t significant = 0;  // digits after the leading zeros
  do {
    for (unsigned digit; (digit = static_cast<unsigned char>(*at) - unsigned{'0'}) <= 9; ++at) {
      if (significant <= kMaxDigits) magnitude = magnitude * 10 + digit;
      ++significant;
    }
  } while (more(at));
  next_ = at;
  has_digits = has_digits || significant > 0;
  const bool input_end = at == end_;
  if (!has_digits || !(input_end || IsSpace(*at))) return {Token::kNotNumber, 0};
  if (significant > kMaxDigits || magnitude > (negative ? kMaxMagnitude : kMaxMagnitude - 1)) {
    return {Token::kOutOfRange, 0};
  }
  if (!input_end) next_ = at + 1;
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
  Transfer read;
  do {
    read = input_.Read(in_, kInputSize);
  } while (read.error == kInterrupted);
  const size_t bytes = read.error != 0 ? 0 : read.bytes;
  in_[bytes] = '\0';
  next_ = in_;
  end_ = in_ + bytes;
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
  if (out_len_ > 0) WriteAll(out_, out_len_);
  out_len_ = 0;
}

int Console::Finish() {
  Flush();
  return write_error_;
}

}  // namespace console
