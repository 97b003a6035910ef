// The console on in-memory streams: which tokens are answers, what a bad one costs, when output
// is written, and what happens at the end of the input or after a failed write.
#include "dialogue/console.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

using dialogue::Console;
using dialogue::MemoryInput;
using dialogue::StringOutput;

struct Session {
  std::vector<int32_t> answers;
  std::string output;
};

// Asks "?" until no answer comes, handing the input out `chunk` bytes at a time.
Session AskAll(const std::string& input, size_t chunk) {
  MemoryInput in(input, chunk);
  StringOutput out;
  Console console(in, out);
  Session session;
  while (std::optional<int32_t> answer = console.Ask("?")) session.answers.push_back(*answer);
  // Once an answer is missing, asking again writes nothing.
  EXPECT_FALSE(console.Ask("never written"));
  EXPECT_EQ(console.Finish(), 0);
  session.output = out.text;
  return session;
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
    {"CrLf", "8\r\n9\r\n", {8, 9}, "?\n?\n?\n"},
    {"WordSkipsRestOfLine", "abc 1 2\n3", {3}, "?\n" + kNaN + "?\n?\n"},
    {"WordAtLineEndSkipsOnlyThatLine", "abc\n4\n", {4}, "?\n" + kNaN + "?\n?\n"},
    {"NotNumbers",
     "1.5\n12abc\n--3\n+\n-\n0x1\n1e3\n7",
     {7},
     "?\n" + kNaN + "?\n" + kNaN + "?\n" + kNaN + "?\n" + kNaN + "?\n" + kNaN + "?\n" + kNaN +
         "?\n" + kNaN + "?\n?\n"},
    {"OutOfRange",
     "2147483648 5\n-2147483649\n00000000000000000000099999999999\n6",
     {6},
     "?\n" + kRange + "?\n" + kRange + "?\n" + kRange + "?\n?\n"},
    {"ManyLeadingZerosInRange", "0000000000000000000000000000042", {42}, "?\n?\n"},
    {"NulAndHighBytes",
     std::string("\0\n\x80\xff 1\n2", 8),
     {2},
     "?\n" + kNaN + "?\n" + kNaN + "?\n?\n"},
    {"BadTokenAtEnd", "1 x", {1}, "?\n?\n" + kNaN + "?\n"},
    {"HugeWordThenAnswer", std::string(1000000, 'a') + " 9\n3", {3}, "?\n" + kNaN + "?\n?\n"},
    {"HugeNumberThenAnswer", std::string(1000000, '9') + "\n3", {3}, "?\n" + kRange + "?\n?\n"},
};

class TokenTest : public testing::TestWithParam<TokenCase> {};

// Every case must read the same whether the input arrives whole or a byte at a time.
TEST_P(TokenTest, AnswersAndOutput) {
  const TokenCase& c = GetParam();
  for (size_t chunk : {size_t{1}, size_t{3}, SIZE_MAX}) {
    SCOPED_TRACE("chunk " + std::to_string(chunk));
    const Session session = AskAll(c.input, chunk);
    EXPECT_EQ(session.answers, c.answers);
    EXPECT_EQ(session.output, c.output);
  }
}

INSTANTIATE_TEST_SUITE_P(Console, TokenTest, testing::ValuesIn(kTokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An input that checks, at every read, that everything written so far has reached the output.
class WatchingInput final : public dialogue::Input {
 public:
  WatchingInput(std::string_view text, const StringOutput& out, const std::string& expected)
      : text_(text), out_(out), expected_(expected) {}
  size_t Read(char* buffer, size_t capacity) override {
    EXPECT_EQ(out_.text, expected_.substr(0, out_.text.size()));
    EXPECT_TRUE(out_.text.size() >= 2 && out_.text.substr(out_.text.size() - 2) == "?\n")
        << "waiting for input with the prompt unwritten";
    ++reads;
    const size_t n = std::min({capacity, size_t{2}, text_.size()});
    text_.copy(buffer, n);
    text_.remove_prefix(n);
    return n;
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
  Console console(in, out);
  EXPECT_EQ(console.Ask("?"), 1);
  EXPECT_EQ(console.Ask("?"), 2);
  EXPECT_EQ(console.Ask("?"), std::nullopt);
  EXPECT_EQ(in.reads, 3);
}

TEST(ConsoleFlushTest, BufferedAnswersCostNoWrites) {
  std::string input;
  for (int i = 0; i < 1000; ++i) input += "3\n";
  MemoryInput in(input);
  StringOutput out;
  Console console(in, out);
  int answered = 0;
  while (console.Ask("Enter\n1 - Add Item")) ++answered;
  EXPECT_EQ(console.Finish(), 0);
  EXPECT_EQ(answered, 1000);
  // One write before the first read, one before the read that finds the end.
  EXPECT_EQ(out.writes, 2);
}

TEST(ConsoleFlushTest, FullBufferIsWrittenInLargeBlocks) {
  MemoryInput in("");
  StringOutput out;
  Console console(in, out);
  const std::string line(99, 'x');
  for (int i = 0; i < 10000; ++i) console.Tell(line);
  EXPECT_EQ(console.Finish(), 0);
  EXPECT_EQ(out.text.size(), 1000000u);
  EXPECT_LE(out.writes, 1000000 / (16 * 1024) + 1);
}

TEST(ConsoleFailureTest, FailedWriteStopsAnswers) {
  // The first flush fails: the answer already in the input is never acted on.
  MemoryInput in("1 1 1 1\n");
  StringOutput out(3);
  Console console(in, out);
  EXPECT_EQ(console.Ask("a long prompt"), std::nullopt);
  EXPECT_EQ(console.Ask("again"), std::nullopt);
  console.Tell("lost");
  EXPECT_EQ(console.Finish(), ENOSPC);
  EXPECT_EQ(out.text, "");
}

TEST(ConsoleFailureTest, FailureWhileBufferedAnswersRemain) {
  // Output fills the buffer and fails while answers are still buffered: no more are read.
  MemoryInput in("1 2 3 4 5 6");
  StringOutput out(100);
  Console console(in, out);
  EXPECT_EQ(console.Ask("?"), 1);
  console.Put(std::string(70 * 1024, 'x'));
  EXPECT_EQ(console.Ask("?"), std::nullopt);
  EXPECT_EQ(console.Finish(), ENOSPC);
}

TEST(ConsoleNumberTest, Decimal) {
  const struct {
    int64_t value;
    const char* text;
  } kCases[] = {{0, "0"},
                {7, "7"},
                {-7, "-7"},
                {1471026298195, "1471026298195"},
                {INT64_MAX, "9223372036854775807"},
                {INT64_MIN, "-9223372036854775808"}};
  for (const auto& c : kCases) {
    MemoryInput in("");
    StringOutput out;
    Console console(in, out);
    console.PutNumber(c.value);
    console.Finish();
    EXPECT_EQ(out.text, c.text) << c.value;
  }
}

}  // namespace
