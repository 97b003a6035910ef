// The console on in-memory streams: which tokens are answers, what a bad one costs, that input
// cut into any pieces reads the same, when output is written, and what happens at the end of the
// input, after a failed read and after a failed, partial or interrupted write, and the line that
// reports each failure.
#include "console/console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "console/error_report.h"
#include "console/streams.h"
#include "console/system.h"
#include "console/system_posix.h"
#include "console/typed_input.h"
#include "support/memory_streams.h"
#include "support/owned_console.h"

namespace {

using console::Console;
using console::MemoryInput;
using console::OwnedConsole;
using console::StringOutput;
using namespace std::string_literals;

struct Session {
  std::vector<int32_t> answers;
  std::string output;
};

// Asks "?" until no answer comes, handing the input out in reads of the sizes in `pieces`.
Session AskAll(const std::string& input, const std::vector<size_t>& pieces) {
  MemoryInput in(input, pieces);
  StringOutput out;
  OwnedConsole console(in, out);
  Session session;
  while (std::optional<int32_t> answer = console.Ask("?\n")) session.answers.push_back(*answer);
  // Once an answer is missing, asking again writes nothing and reads nothing.
  EXPECT_TRUE(console.Ended());
  EXPECT_FALSE(console.Ask("never written\n"));
  EXPECT_EQ(console.Finish(), 0);
  EXPECT_EQ(console.read_error(), 0);
  EXPECT_EQ(in.reads_after_end, 0) << "read again after the end of the input";
  session.output = out.text;
  return session;
}

std::string Repeat(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

struct TokenCase {
  const char* name;
  std::string input;
  std::vector<int32_t> answers;
  std::string output;
};

void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

const std::string kNaN = "Please enter a number\n";
const std::string kRange = "Number out of range\n";

const TokenCase kTokenCases[] = {
    {"Empty", "", {}, "?\n"},
    {"OnlyBlanks", " \t\r\n\v\f ", {}, "?\n"},
    {"OnePerLine", "1\n2\n3\n", {1, 2, 3}, "?\n?\n?\n?\n"},
    {"SeveralPerLine", "  4 5\t6", {4, 5, 6}, "?\n?\n?\n?\n"},
    {"LeadingZerosAndSigns", "007 +5 -0 -12 +0009", {7, 5, 0, -12, 9}, "?\n?\n?\n?\n?\n?\n"},
    {"RangeEdges", "2147483647 -2147483648", {2147483647, -2147483648}, "?\n?\n?\n"},
    {"PaddedRangeEdges",
     "00000000000000002147483647 -00000000000000002147483648",
     {2147483647, -2147483648},
     "?\n?\n?\n"},
    {"CrLf", "8\r\n9\r\n", {8, 9}, "?\n?\n?\n"},
    {"WordSkipsRestOfLine", "abc 1 2\n3", {3}, "?\n" + kNaN + "?\n?\n"},
    {"WordAtLineEndSkipsOnlyThatLine", "abc\n4\n", {4}, "?\n" + kNaN + "?\n?\n"},
    // The bytes next to the digits, ':' and '/', are no digits.
    {"NotNumbers",
     "1.5\n12abc\n--3\n+\n-\n0x1\n1e3\n1:\n:\n9/\n7",
     {7},
     "?\n" + kNaN + "?\n" + kNaN + "?\n" + kNaN + "?\n" + kNaN + "?\n" + kNaN + "?\n" + kNaN +
         "?\n" + kNaN + "?\n" + kNaN + "?\n" + kNaN + "?\n" + kNaN + "?\n?\n"},
    // The last two are 2 to the 64th plus 5, and 10 to the 20th: they must not wrap to 5 or 0.
    {"OutOfRange",
     "2147483648 5\n-2147483649\n00000000000000000000099999999999\n18446744073709551621\n"
     "-100000000000000000000\n6",
     {6},
     "?\n" + kRange + "?\n" + kRange + "?\n" + kRange + "?\n" + kRange + "?\n" + kRange + "?\n?\n"},
    // Past the first token, and one digit past the most negative number's digits.
    {"OutOfRangeInTheMiddle",
     "1 2147483648 2\n3 -21474836480 4\n5 +2147483648\n6",
     {1, 3, 5, 6},
     "?\n?\n" + kRange + "?\n?\n" + kRange + "?\n?\n" + kRange + "?\n?\n"},
    {"PaddedOutOfRange",
     "7 00000000000000002147483648\n-00000000000000002147483649\n-000000000000021474836480\n8",
     {7, 8},
     "?\n?\n" + kRange + "?\n" + kRange + "?\n" + kRange + "?\n?\n"},
    {"ManyLeadingZerosInRange", "0000000000000000000000000000042", {42}, "?\n?\n"},
    {"NulAndHighBytes",
     std::string("\0\n\x80\xff 1\n2", 8),
     {2},
     "?\n" + kNaN + "?\n" + kNaN + "?\n?\n"},
    {"BadTokenAtEnd", "1 x", {1}, "?\n?\n" + kNaN + "?\n"},
    {"HugeWordThenAnswer", std::string(1000000, 'a') + " 9\n3", {3}, "?\n" + kNaN + "?\n?\n"},
    {"HugeNumberThenAnswer", std::string(1000000, '9') + "\n3", {3}, "?\n" + kRange + "?\n?\n"},
    // Longer than the input buffer: what is kept of a token across reads must read the same.
    {"HugeZeroPaddingThenAnswer",
     "-" + std::string(200000, '0') + "42 +" + std::string(200000, '0') + "2147483647\n7",
     {-42, 2147483647, 7},
     "?\n?\n?\n?\n"},
    {"HugeZeros", std::string(200000, '0') + "\n3", {0, 3}, "?\n?\n?\n"},
    {"HugeZeroPaddingOutOfRange",
     std::string(200000, '0') + "2147483648 1\n2",
     {2},
     "?\n" + kRange + "?\n?\n"},
    {"HugeNumberThenWord", std::string(200000, '9') + "x 1\n2", {2}, "?\n" + kNaN + "?\n?\n"},
    // A read that ends inside a number after a run of blanks or blank lines, and zeros after a
    // number's first digit cut across reads: the digits must all be kept.
    {"NumberAfterManyBlanks",
     std::string(20, ' ') + "2147483647" + std::string(20, '\n') + "-2000000000\n",
     {2147483647, -2000000000},
     "?\n?\n?\n"},
    {"ZerosAfterFirstDigit", "100 2000000000\n+1000", {100, 2000000000, 1000}, "?\n?\n?\n?\n"},
    // Editors on Windows begin a file with UTF-8's byte order mark: skipped at the start only.
    {"ByteOrderMarkSkipped",
     "\xEF\xBB\xBF"
     "12\n3",
     {12, 3},
     "?\n?\n?\n"},
    {"ByteOrderMarkAlone", "\xEF\xBB\xBF", {}, "?\n"},
    {"SecondByteOrderMarkIsAWord",
     "\xEF\xBB\xBF\xEF\xBB\xBF"
     "1\n2",
     {2},
     "?\n" + kNaN + "?\n?\n"},
    {"ByteOrderMarkLaterIsAWord",
     "1\n\xEF\xBB\xBF"
     "2\n3",
     {1, 3},
     "?\n?\n" + kNaN + "?\n?\n"},
    // Past the first block: the reads after the mark's bytes fill the rest of the buffer only.
    {"ByteOrderMarkThenLongInput", "\xEF\xBB\xBF" + Repeat("1 ", 40000),
     std::vector<int32_t>(40000, 1), Repeat("?\n", 40001)},
    {"PartOfAByteOrderMarkIsAWord", "\xEF\xBB\n4", {4}, "?\n" + kNaN + "?\n?\n"},
    {"HugeBadLineThenAnswer",
     "x" + std::string(200000, ' ') + "5\n6",
     {6},
     "?\n" + kNaN + "?\n?\n"},
};

class TokenTest : public testing::TestWithParam<TokenCase> {};

// Every case must read the same however the input is cut into reads: whole, a byte at a time,
// a shorter read after a longer one (so that bytes left from the longer one lie past the end of
// the shorter), tokens and bad lines cut across reads, and reads interrupted (a piece of 0).
TEST_P(TokenTest, AnswersAndOutputForAnyCut) {
  const TokenCase& c = GetParam();
  const std::vector<size_t> kPatterns[] = {
      {}, {1}, {3}, {13, 2}, {7, 1, 64 * 1024}, {0, 5, 0, 1, 11}, {2, 100000, 1, 9}};
  for (const std::vector<size_t>& pieces : kPatterns) {
    std::string name = "pieces";
    for (size_t piece : pieces) name.append(" ").append(std::to_string(piece));
    SCOPED_TRACE(name);
    const Session session = AskAll(c.input, pieces);
    EXPECT_EQ(session.answers, c.answers);
    EXPECT_EQ(session.output, c.output);
  }
}

INSTANTIATE_TEST_SUITE_P(Console, TokenTest, testing::ValuesIn(kTokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An input that checks, at every read, that everything written so far has reached the output.
class WatchingInput final : public console::Input {
 public:
  WatchingInput(std::string_view text, const StringOutput& out, const std::string& expected)
      : text_(text), out_(out), expected_(expected) {}
  console::Transfer Read(char* buffer, size_t capacity) override {
    EXPECT_EQ(out_.text, expected_.substr(0, out_.text.size()));
    EXPECT_TRUE(out_.text.size() >= 2 && out_.text.substr(out_.text.size() - 2) == "?\n")
        << "waiting for input with the prompt unwritten";
    ++reads;
    const size_t n = std::min({capacity, size_t{2}, text_.size()});
    text_.copy(buffer, n);
    text_.remove_prefix(n);
    return {n, 0};
  }
  int reads = 0;

 private:
  std::string_view text_;
  const StringOutput& out_;
  const std::string& expected_;
};

TEST(ConsoleFlushTest, PromptIsWrittenBeforeEveryWait) {
  StringOutput out;
  const std::string expected = "?\n?\n?\n";
  WatchingInput in("1\n2\n", out, expected);
  OwnedConsole console(in, out);
  EXPECT_EQ(console.Ask("?\n"), 1);
  EXPECT_EQ(console.Ask("?\n"), 2);
  EXPECT_EQ(console.Ask("?\n"), std::nullopt);
  EXPECT_EQ(in.reads, 3);
}

TEST(ConsoleFlushTest, BufferedAnswersCostNoWrites) {
  std::string input;
  for (int i = 0; i < 1000; ++i) input += "3\n";
  MemoryInput in(input);
  StringOutput out;
  OwnedConsole console(in, out);
  int answered = 0;
  while (console.Ask("Enter\n1 - Add Item\n")) ++answered;
  EXPECT_EQ(console.Finish(), 0);
  EXPECT_EQ(answered, 1000);
  // One write before the first read, one before the read that finds the end.
  EXPECT_EQ(out.writes, 2);
}

// Far more than the buffer holds, written between two reads, in short and long texts and
// numbers: every byte arrives, in order, in large blocks; and the same when the output takes a
// few bytes per call or is interrupted now and then.
TEST(ConsoleFlushTest, LongOutputArrivesWhole) {
  std::string expected;
  const auto write_all = [&expected](Console& console, bool record) {
    for (int i = 0; i < 20000; ++i) {
      const std::string line = "line " + std::to_string(i) + " of many\n";
      console.Write(line);
      console.WriteNumber(int64_t{i} * 1000003);
      console.Write("\n");
      if (record) expected += line + std::to_string(int64_t{i} * 1000003) + "\n";
      if (i % 5000 == 0) {
        const std::string block(100000 + i, static_cast<char>('a' + i % 26));
        console.Write(block);
        if (record) expected += block;
      }
    }
  };
  const struct {
    const char* name;
    size_t per_call;
    int interrupt_every;
  } kOutputs[] = {{"whole", SIZE_MAX, 0}, {"7 bytes a call", 7, 0}, {"interrupted", 1000, 3}};
  for (const auto& o : kOutputs) {
    SCOPED_TRACE(o.name);
    MemoryInput in("");
    StringOutput out(StringOutput::kDefaultCapacity, o.per_call, o.interrupt_every);
    OwnedConsole console(in, out);
    write_all(console, expected.empty());
    EXPECT_EQ(console.Finish(), 0);
    EXPECT_EQ(out.text, expected);
    // Large blocks: far fewer writes than texts.
    if (o.per_call == SIZE_MAX) {
      EXPECT_LE(out.writes, static_cast<int>(expected.size() / 16384 + 1));
    }
  }
}

TEST(ConsoleFailureTest, FailedWriteStopsAnswers) {
  // The first flush fails: the answer already in the input is never acted on, and nothing more
  // is read.
  MemoryInput in("1 1 1 1\n");
  StringOutput out(3);
  OwnedConsole console(in, out);
  EXPECT_EQ(console.Ask("a long prompt\n"), std::nullopt);
  EXPECT_TRUE(console.Ended());
  EXPECT_EQ(console.Ask("again\n"), std::nullopt);
  console.Write("lost\n");
  EXPECT_EQ(console.Finish(), ENOSPC);
  EXPECT_EQ(out.text, "a l");
  EXPECT_EQ(in.reads, 0);
}

TEST(ConsoleFailureTest, FailureWhileBufferedAnswersRemain) {
  // Output larger than any buffer fails while answers are still buffered: no more are read.
  MemoryInput in("1 2 3 4 5 6");
  StringOutput out(100);
  OwnedConsole console(in, out);
  EXPECT_EQ(console.Ask("?\n"), 1);
  console.Write(std::string(1024 * 1024, 'x'));
  EXPECT_EQ(console.Ask("?\n"), std::nullopt);
  EXPECT_EQ(console.Finish(), ENOSPC);
  EXPECT_EQ(in.reads, 1);
}

TEST(ConsoleFailureTest, WriteThatTakesNothingIsAFailure) {
  MemoryInput in("1\n");
  StringOutput out(StringOutput::kDefaultCapacity, 0);
  OwnedConsole console(in, out);
  EXPECT_EQ(console.Ask("?\n"), std::nullopt);
  EXPECT_EQ(console.Finish(), console::kNothingWritten);
  EXPECT_EQ(out.writes, 1);
}

TEST(ConsoleFailureTest, FailedReadEndsTheInputAndIsKept) {
  MemoryInput in("1 2", {2});
  in.error_at_end = EIO;
  StringOutput out;
  OwnedConsole console(in, out);
  EXPECT_EQ(console.Ask("?\n"), 1);
  EXPECT_EQ(console.Ask("?\n"), 2);
  EXPECT_EQ(console.Ask("?\n"), std::nullopt);
  EXPECT_EQ(console.Ask("?\n"), std::nullopt);
  EXPECT_EQ(console.Finish(), 0);
  EXPECT_EQ(console.read_error(), EIO);
  EXPECT_EQ(out.text, "?\n?\n?\n");
  EXPECT_EQ(in.reads_after_end, 0);
}

// UTF-16 text, which begins with its byte order mark in either order, holds no answer: the input
// ends at once with its own code, however the mark comes in reads, and nothing is read after.
TEST(ConsoleFailureTest, Utf16InputEndsWithItsCode) {
  for (const std::string& input : {"\xFF\xFE"
                                   "1\0\n\0"s,
                                   "\xFE\xFF\0"
                                   "1\0\n"s,
                                   "\xFF\xFE"s}) {
    for (const std::vector<size_t>& pieces : {std::vector<size_t>{}, {1}, {0, 1, 0, 5}}) {
      SCOPED_TRACE(testing::PrintToString(input) + " in pieces of " +
                   testing::PrintToString(pieces));
      MemoryInput in(input, pieces);
      StringOutput out;
      OwnedConsole console(in, out);
      EXPECT_EQ(console.Ask("?\n"), std::nullopt);
      EXPECT_EQ(console.Finish(), 0);
      EXPECT_EQ(console.read_error(), console::kUtf16Input);
      EXPECT_EQ(out.text, "?\n");
      EXPECT_EQ(in.reads_after_end, 0);
    }
  }
}

// Only a first read that may begin a byte order mark and holds less of it waits for more: an
// answer typed alone at a terminal is taken as it comes, and a whole UTF-16 mark is refused at
// once, without waiting for what a driving program sends after it.
TEST(ConsoleFailureTest, FirstReadNeedsNoMoreReads) {
  MemoryInput in("5\n7", {2});
  StringOutput out;
  OwnedConsole console(in, out);
  EXPECT_EQ(console.Ask("?\n"), 5);
  EXPECT_EQ(in.reads, 1);
  MemoryInput utf16(std::string_view("\xFF\xFE"
                                     "1",
                                     4),
                    {2});
  OwnedConsole refusing(utf16, out);
  EXPECT_EQ(refusing.Ask("?\n"), std::nullopt);
  EXPECT_EQ(refusing.read_error(), console::kUtf16Input);
  EXPECT_EQ(utf16.reads, 1);
}

// What is left for the next reader once the wanted answers are taken: the bytes after the last
// answer and the one blank after it, however the input was cut into reads; a skipped bad line
// stays taken; a failure to move back is passed on.
TEST(ConsoleUnreadTest, RestStartsAfterTheLastAnswer) {
  struct Case {
    const char* name;
    std::string input;
    int answers;  // how many are asked for
    std::string rest;
  };
  const std::string kBlock(64 * 1024 - 1, ' ');
  const Case kCases[] = {
      {"NothingAsked", "1 2\n", 0, "1 2\n"},
      {"AtTheLineEnd", "1\n2\n", 1, "2\n"},
      {"InTheLine", "1 2 3\n", 2, "3\n"},
      {"OnlyOneBlankTaken", "1  \n\n2", 1, " \n\n2"},
      {"CrLf", "1\r\n2\r\n", 1, "\n2\r\n"},
      {"AfterASkippedLine", "x 7\n1\n2\n", 1, "2\n"},
      {"AnswerAtTheEnd", "1 2", 2, ""},
      {"InputEnded", "1 2", 3, ""},
      {"BadLineAtTheEnd", "1\nx 2", 2, ""},
      // The answer ends a block, its blank starts the next one.
      {"AcrossTheBlock", kBlock + "1\n2\n", 1, "2\n"},
      {"PastTheBlock", kBlock + kBlock + "1 2 3", 2, "3"},
  };
  const std::vector<size_t> kPatterns[] = {{}, {1}, {3, 0, 5}, {64 * 1024}};
  for (const Case& c : kCases) {
    for (const std::vector<size_t>& pieces : kPatterns) {
      SCOPED_TRACE(testing::Message()
                   << c.name << ", pieces of " << pieces.size() << (pieces.empty() ? "" : " from ")
                   << (pieces.empty() ? 0 : pieces[0]));
      MemoryInput in(c.input, pieces);
      StringOutput out;
      OwnedConsole console(in, out);
      for (int i = 0; i < c.answers; ++i) console.Ask("?\n");
      EXPECT_EQ(console.UnreadRest(), 0);
      EXPECT_EQ(in.rest(), c.rest);
      EXPECT_LE(in.unreads, 1) << "more than one call";
      EXPECT_EQ(console.UnreadRest(), 0) << "a second call moves nothing";
      EXPECT_EQ(in.rest(), c.rest);
    }
  }

  MemoryInput in("1 2\n");
  in.unread_error = EIO;
  StringOutput out;
  OwnedConsole console(in, out);
  EXPECT_EQ(console.Ask("?\n"), 1);
  EXPECT_EQ(console.UnreadRest(), EIO);

  // Typed at a console, which has no position, what was read ahead is dropped, and no failure.
  MemoryInput keyboard("1 2\n");
  console::TypedInput typed(keyboard);
  OwnedConsole typed_console(typed, out);
  EXPECT_EQ(typed_console.Ask("?\n"), 1);
  EXPECT_EQ(typed_console.UnreadRest(), 0);
  EXPECT_EQ(keyboard.unreads, 0);
}

TEST(ConsoleNumberTest, Decimal) {
  struct Case {
    int64_t value;
    std::string text;
  };
  std::vector<Case> cases = {{0, "0"},
                             {7, "7"},
                             {-7, "-7"},
                             {10, "10"},
                             {99, "99"},
                             {100, "100"},
                             {101, "101"},
                             {999, "999"},
                             {1000, "1000"},
                             {1009, "1009"},
                             {9999, "9999"},
                             {99999, "99999"},
                             {100000, "100000"},
                             {1000000, "1000000"},
                             {-1000000, "-1000000"},
                             {2147483647, "2147483647"},
                             {-2147483648, "-2147483648"},
                             {4294967296, "4294967296"},
                             {1471026298195, "1471026298195"},
                             {100000000000000, "100000000000000"},
                             {INT64_MAX, "9223372036854775807"},
                             {INT64_MIN, "-9223372036854775808"}};
  // Zeros inside a number, next to each digit: 10000 to 10099.
  for (int k = 0; k < 100; ++k) {
    const char text[] = {
        '1', '0', '0', static_cast<char>('0' + k / 10), static_cast<char>('0' + k % 10), '\0'};
    cases.push_back({10000 + k, text});
  }
  for (const Case& c : cases) {
    MemoryInput in("");
    StringOutput out;
    OwnedConsole console(in, out);
    console.WriteNumber(c.value);
    console.Finish();
    EXPECT_EQ(out.text, c.text) << c.value;
  }
}

// Typed input ends at a line that starts with Ctrl-Z, however the keyboard's bytes come in reads.
struct TypedCase {
  const char* typed;
  std::vector<size_t> pieces;
  std::string read;  // everything read before the end
};

TEST(TypedInputTest, CtrlZAtTheStartOfALineEndsIt) {
  const TypedCase cases[] = {
      {"1 2\n3\n", {}, "1 2\n3\n"},
      {"\x1a\r\n1\n", {}, ""},
      {"1\r\n\x1a\r\n2\n", {}, "1\r\n"},
      {"1\n\x1a", {}, "1\n"},
      {"1\x1a\n2\n", {}, "1\x1a\n2\n"},  // not at the start of a line: a byte like any other
      {" \x1a\n\x1a\n", {}, " \x1a\n"},
      {"1\n\x1a\n2\n", {1}, "1\n"},  // the start of a line is kept across reads
      {"12\x1a\n", {2}, "12\x1a\n"},
      {"1\n\x1a\n", {2, 0, 1}, "1\n"},  // interrupted reads are passed on, then read again
  };
  for (const TypedCase& c : cases) {
    MemoryInput keyboard(c.typed, c.pieces);
    console::TypedInput typed(keyboard);
    std::string read;
    char buffer[80];
    for (;;) {
      const console::Transfer t = typed.Read(buffer, sizeof buffer);
      if (t.error == console::kInterrupted) continue;
      EXPECT_EQ(t.error, 0);
      read.append(buffer, t.bytes);
      if (t.bytes == 0) break;
    }
    EXPECT_EQ(read, c.read) << testing::PrintToString(c.typed);
    // Once ended by Ctrl-Z, it stays ended, and the keyboard is not read again.
    const int reads = keyboard.reads;
    EXPECT_EQ(typed.Read(buffer, sizeof buffer).bytes, 0u);
    if (read != c.typed) {
      EXPECT_EQ(keyboard.reads, reads) << testing::PrintToString(c.typed);
    }
  }

  // A failed read is passed on; and the console over typed input takes the answers before the end.
  MemoryInput broken("");
  broken.error_at_end = EIO;
  console::TypedInput typed_broken(broken);
  char buffer[8];
  EXPECT_EQ(typed_broken.Read(buffer, sizeof buffer).error, EIO);
  MemoryInput keyboard("1\r\n\x1a\r\n2\r\n");
  console::TypedInput typed(keyboard);
  StringOutput out;
  OwnedConsole console(typed, out);
  EXPECT_EQ(console.Ask("?\n"), 1);
  EXPECT_EQ(console.Ask("?\n"), std::nullopt);
  EXPECT_EQ(console.read_error(), 0);
}

// The in-memory streams do what the tests above rely on: pieces of the sizes asked for, an
// interruption for a piece of 0, spoiled bytes past each read, the end counted; output taken a few
// bytes a call, interrupted, full at its capacity, and compared instead of kept.
TEST(MemoryStreamsTest, PiecesLimitsAndComparison) {
  MemoryInput in("abcdefg", {2, 0, 3});
  char buffer[80];
  const auto read = [&in, &buffer] {
    const console::Transfer t = in.Read(buffer, sizeof buffer);
    return std::to_string(t.error) + ":" + std::string(buffer, t.bytes);
  };
  EXPECT_EQ(read(), "0:ab");
  EXPECT_EQ(std::string(buffer + 2, 64), std::string(64, '1')) << "bytes past the read spoiled";
  EXPECT_EQ(read(), std::to_string(console::kInterrupted) + ":");
  EXPECT_EQ(read(), "0:cde");
  EXPECT_EQ(read(), "0:fg");
  EXPECT_EQ(read(), std::to_string(console::kInterrupted) + ":")
      << "the pieces are taken in turn, repeated";
  EXPECT_EQ(in.reads_after_end, 0);
  EXPECT_EQ(read(), "0:");
  EXPECT_EQ(read(), "0:");
  EXPECT_EQ(in.reads, 7);
  EXPECT_EQ(in.reads_after_end, 1);

  StringOutput out(5, 2, 3);
  out.watched = &in;
  const auto write = [&out](std::string_view text) {
    const console::Transfer t = out.Write(text.data(), text.size());
    return std::to_string(t.error) + ":" + std::to_string(t.bytes);
  };
  EXPECT_EQ(write("abcdef"), "0:2");
  EXPECT_EQ(write("cdef"), "0:2");
  EXPECT_EQ(write("ef"), std::to_string(console::kInterrupted) + ":0");
  EXPECT_EQ(write("ef"), "0:1");
  EXPECT_EQ(out.reads_at_failure, -1);
  EXPECT_EQ(write("f"), std::to_string(ENOSPC) + ":0");
  EXPECT_EQ(out.reads_at_failure, 7);
  EXPECT_EQ(out.text, "abcde");
  EXPECT_EQ(out.size(), 5u);

  StringOutput compared;
  compared.expected = "hello";
  EXPECT_EQ(compared.Write("hel", 3).bytes, 3u);
  EXPECT_TRUE(compared.matches);
  EXPECT_EQ(compared.Write("lo", 2).bytes, 2u);
  EXPECT_TRUE(compared.matches);
  EXPECT_EQ(compared.size(), 5u);
  EXPECT_EQ(compared.Write("!", 1).bytes, 1u);
  EXPECT_FALSE(compared.matches) << "a byte past the expected text";
  EXPECT_EQ(compared.text, "") << "compared, not kept";
  StringOutput differing;
  differing.expected = "hello";
  differing.Write("help", 4);
  EXPECT_FALSE(differing.matches);
  differing.Write("o", 1);
  EXPECT_FALSE(differing.matches) << "a difference is never forgotten";
}

// The file-descriptor calls pass on the errno of a failed call, and only of a failed one.
TEST(FdStreamsTest, EndFailureAndBytes) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const console::Transfer written = console::WriteFd(fds[1], "12", 2);
  EXPECT_EQ(written.bytes, 2u);
  EXPECT_EQ(written.error, 0);
  close(fds[1]);
  char buffer[8];
  const console::Transfer read = console::ReadFd(fds[0], buffer, sizeof buffer);
  EXPECT_EQ(read.bytes, 2u);
  EXPECT_EQ(read.error, 0);
  errno = EIO;  // left over from some earlier call: the end of the input is no failure
  const console::Transfer end = console::ReadFd(fds[0], buffer, sizeof buffer);
  EXPECT_EQ(end.bytes, 0u);
  EXPECT_EQ(end.error, 0);
  close(fds[0]);
  EXPECT_EQ(console::ReadFd(fds[0], buffer, sizeof buffer).error, EBADF);
  EXPECT_EQ(console::WriteFd(fds[1], "1", 1).error, EBADF);

  // Moving back: a file's position, to its very start too; a pipe's, which has none, is no
  // failure; past a file's start, or on a closed descriptor, the errno.
  char path[] = "/tmp/pizza-counter-unread-XXXXXX";
  const int file = mkstemp(path);
  ASSERT_GE(file, 0);
  unlink(path);
  ASSERT_EQ(write(file, "1 2\n", 4), 4);
  EXPECT_EQ(console::UnreadFd(file, 3), 0);
  EXPECT_EQ(lseek(file, 0, SEEK_CUR), 1);
  EXPECT_EQ(console::UnreadFd(file, 1), 0);
  EXPECT_EQ(lseek(file, 0, SEEK_CUR), 0);
  EXPECT_EQ(console::UnreadFd(file, 1), EINVAL);
  close(file);
  EXPECT_EQ(console::UnreadFd(file, 1), EBADF);
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_EQ(console::UnreadFd(fds[0], 1), 0);
  close(fds[0]);
  close(fds[1]);

  // The messages for the reports: the system's, and for a write that took nothing, its message
  // for an input/output error.
  char room[64];
  EXPECT_EQ(console::ErrorMessage(EBADF, room), "Bad file descriptor");
  EXPECT_EQ(console::ErrorMessage(console::kNothingWritten, room), "Input/output error");
}

// The line on standard error of each failure: the system's message for its code, the one for an
// input/output error for a write that took nothing, and the program's own reason for UTF-16
// input, each code its own, whatever their values.
TEST(ErrorReportTest, EachFailureHasItsOwnLine) {
  struct Case {
    const char* what;
    int error;
    std::string_view line;
  };
  const Case cases[] = {
      {"read", EBADF, "pizza-counter: read error: Bad file descriptor\n"},
      {"write", console::kNothingWritten, "pizza-counter: write error: Input/output error\n"},
      {"read", console::kUtf16Input,
       "pizza-counter: read error: the answers are UTF-16 text: save them as plain text (ASCII or "
       "UTF-8)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const int saved = dup(STDERR_FILENO);
    ASSERT_EQ(dup2(fds[1], STDERR_FILENO), STDERR_FILENO);
    console::ReportError(c.what, c.error);
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(fds[1]);
    char said[512];
    const ssize_t size = read(fds[0], said, sizeof said);
    close(fds[0]);
    EXPECT_EQ(std::string_view(said, size > 0 ? static_cast<size_t>(size) : 0), c.line);
  }
}

// Where a stream's calls end in failure rather than retry: a wait for a non-blocking stream that
// fails (poll refuses even one descriptor once the open-file limit is 0) fails the read or write
// with the wait's errno, instead of trying again without end; a close that fails is the output's
// failure, unless a write failed first, whose code is kept; a failed write ends all reading. Each
// row runs in a child that a hang kills, and exits with a code or 0, or with one of these when the
// row itself went wrong (none is an errno of the calls tested).
constexpr int kNoPipe = 100;
constexpr int kLimitNotSet = 101;
constexpr int kUnexpectedResult = 102;
constexpr int kReadPastFailure = 103;

bool ForbidOpenFiles() {
  const rlimit none{0, 0};
  return setrlimit(RLIMIT_NOFILE, &none) == 0;
}

int ReadWaitFails() {
  int fds[2];
  if (pipe(fds) != 0 || fcntl(fds[0], F_SETFL, O_NONBLOCK) != 0) return kNoPipe;
  if (!ForbidOpenFiles()) return kLimitNotSet;
  char buffer[8];
  return console::ReadFd(fds[0], buffer, sizeof buffer).error;
}

int WriteWaitFails() {
  int fds[2];
  if (pipe(fds) != 0 || fcntl(fds[1], F_SETFL, O_NONBLOCK) != 0) return kNoPipe;
  const std::string block(4096, 'x');
  while (write(fds[1], block.data(), block.size()) > 0) {
  }
  if (!ForbidOpenFiles()) return kLimitNotSet;
  return console::WriteFd(fds[1], "x", 1).error;
}

int CloseOfOpenDescriptor() {
  int fds[2];
  if (pipe(fds) != 0) return kNoPipe;
  return console::CloseFd(fds[1]);
}

int CloseOfDescriptorNeverValid() { return console::CloseFd(-1); }

int FailedCloseIsTheOutputsFailure() {
  MemoryInput in("");
  StringOutput out;
  out.close_error = EIO;
  OwnedConsole console(in, out);
  console.Write("x");
  return console.Finish();
}

int FailedWriteIsKeptOverAFailedClose() {
  MemoryInput in("");
  StringOutput out(1);
  out.close_error = EIO;
  OwnedConsole console(in, out);
  console.Write("xy");
  const int error = console.Finish();
  return out.closes == 1 ? error : kUnexpectedResult;
}

// A flush that fails when all that was read is scanned: no byte past it is scanned, though the
// input's buffer holds more (the in-memory input spoils it with digits past each read). In static
// storage, so that the bytes past those are the same in every run.
int NothingScannedAfterAFailedFlush() {
  MemoryInput in("1\n");
  StringOutput out(3);
  static OwnedConsole console(in, out);
  if (console.Ask("?\n") != 1) return kUnexpectedResult;
  if (console.Ask("a long prompt\n") || in.reads != 1) return kReadPastFailure;
  return console.Finish();
}

struct EndCase {
  const char* name;
  int (*run)();
  int error;
};

TEST(StreamEndTest, FailedWaitsAndCloses) {
  const EndCase kCases[] = {
      {"ReadWaitFails", ReadWaitFails, EINVAL},
      {"WriteWaitFails", WriteWaitFails, EINVAL},
      {"CloseOfOpenDescriptor", CloseOfOpenDescriptor, 0},
      {"CloseOfDescriptorNeverValid", CloseOfDescriptorNeverValid, EBADF},
      {"FailedCloseIsTheOutputsFailure", FailedCloseIsTheOutputsFailure, EIO},
      {"FailedWriteIsKeptOverAFailedClose", FailedWriteIsKeptOverAFailedClose, ENOSPC},
      {"NothingScannedAfterAFailedFlush", NothingScannedAfterAFailedFlush, ENOSPC},
  };
  for (const EndCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      alarm(5);
      _exit(c.run());
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (!WIFEXITED(status)) {
      ADD_FAILURE() << "killed by signal " << WTERMSIG(status) << " (a hang?)";
      continue;
    }
    EXPECT_EQ(WEXITSTATUS(status), c.error);
  }
}

}  // namespace
