// Whole orders through the order loop on in-memory streams: the same session however its input
// is cut into reads or its output taken, nothing read after the end of the input, and output
// that fails part way.
#include "dialogue/order_loop.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/memory_streams.h"
#include "support/owned_console.h"

namespace {

using console::MemoryInput;
using console::StringOutput;

// Every step and every kind of answer: adds, a view, changes, deletes, bad tokens, a number out
// of range, a long bad line and CR LF line ends.
std::string Script() {
  return "1 1 1 2\n1 2 2 3\n1 3 4\n1 x 4\n3\n2 0 2 3\n2 5 4 2 1\r\n2 11 3 4\n2 1\n"
         "2 0 1 -1\n4 5\n4 12\n9999999999 1 3 1\n" +
         std::string(70000, 'z') + " 1\n2 4 3 0\n3\n0\n";
}

struct Outcome {
  std::string output;
  int write_error = 0;
  int read_error = 0;
  int reads_after_end = 0;
};

// The sizes of the console's buffers.
struct Sizes {
  size_t in = console::Console::kInputSize;
  size_t out = console::Console::kOutputSize;
};

Outcome Take(console::Input& in, console::Output& out, Sizes sizes = {}) {
  const order::Menu menu = order::SetUpMenu();
  order::Cart cart{};
  order::Listing listing(menu);
  console::OwnedConsole console(in, out, sizes.in, sizes.out);
  dialogue::TakeOrder(cart, listing, console);
  Outcome outcome;
  outcome.write_error = console.Finish();
  outcome.read_error = console.read_error();
  return outcome;
}

Outcome Take(const std::string& input, const std::vector<size_t>& pieces = {},
             StringOutput out = StringOutput()) {
  MemoryInput in(input, pieces);
  Outcome outcome = Take(in, out);
  outcome.output = out.text;
  outcome.reads_after_end = in.reads_after_end;
  return outcome;
}

const std::string kThanks = "Thanks for Shopping with us\n";

TEST(OrderLoopTest, AnyCutOfTheInputGivesTheSameSession) {
  const std::string whole = Take(Script()).output;
  ASSERT_TRUE(whole.ends_with(kThanks));
  const std::vector<size_t> kPatterns[] = {
      {1}, {2, 7}, {13, 2}, {64 * 1024, 1}, {0, 3, 0, 1}, {5, 40000, 3, 100000, 1, 17}};
  for (const std::vector<size_t>& pieces : kPatterns) {
    std::string name = "pieces";
    for (size_t piece : pieces) name.append(" ").append(std::to_string(piece));
    SCOPED_TRACE(name);
    const Outcome outcome = Take(Script(), pieces);
    EXPECT_EQ(outcome.output, whole);
    EXPECT_EQ(outcome.reads_after_end, 0);
  }
}

// The console's buffers are its owner's: the smallest that it may be given change how often it
// reads and writes, never what it reads or writes, a byte order mark included.
TEST(OrderLoopTest, AnyBufferSizesGiveTheSameSession) {
  const std::string whole = Take(Script()).output;
  const Sizes kSizes[] = {{console::Console::kMinInputSize, console::Console::kMinOutputSize},
                          {console::Console::kMinInputSize, console::Console::kOutputSize},
                          {console::Console::kInputSize, console::Console::kMinOutputSize},
                          {17, 1000}};
  for (const std::string& script : {Script(), "\xEF\xBB\xBF" + Script()}) {
    for (const Sizes sizes : kSizes) {
      SCOPED_TRACE("buffers of " + std::to_string(sizes.in) + " and " + std::to_string(sizes.out) +
                   (script == Script() ? "" : ", after a byte order mark"));
      MemoryInput in(script);
      StringOutput out;
      const Outcome outcome = Take(in, out, sizes);
      EXPECT_EQ(out.text, whole);
      EXPECT_EQ(outcome.write_error, 0);
      EXPECT_EQ(outcome.read_error, 0);
      EXPECT_EQ(in.reads_after_end, 0);
    }
  }
}

// At a terminal the end of the input is one Ctrl-D: wherever it comes, the order closes on it
// and nothing more is read.
TEST(OrderLoopTest, InputEndingAnywhereClosesTheOrderWithoutReadingOn) {
  const std::string script = Script().substr(0, 120);
  for (size_t cut = 0; cut <= script.size(); ++cut) {
    SCOPED_TRACE("input cut after " + std::to_string(cut) + " bytes");
    const Outcome outcome = Take(script.substr(0, cut), {7});
    EXPECT_EQ(outcome.reads_after_end, 0);
    EXPECT_TRUE(outcome.output.ends_with(kThanks));
    EXPECT_EQ(outcome.output.find("Final Order \n"), outcome.output.rfind("Final Order \n"));
  }
}

TEST(OrderLoopTest, FailedReadClosesTheOrderLikeTheEnd) {
  const std::string input = Script().substr(0, 60);
  MemoryInput in(input, {11});
  in.error_at_end = EIO;
  StringOutput out;
  const Outcome outcome = Take(in, out);
  EXPECT_EQ(out.text, Take(input).output);
  EXPECT_EQ(outcome.read_error, EIO);
  EXPECT_EQ(outcome.write_error, 0);
  EXPECT_EQ(in.reads_after_end, 0);
}

TEST(OrderLoopTest, PartialAndInterruptedWritesLoseNothing) {
  const std::string whole = Take(Script()).output;
  for (size_t per_call : {size_t{1}, size_t{3}, size_t{4096}}) {
    SCOPED_TRACE("bytes per call " + std::to_string(per_call));
    const Outcome outcome =
        Take(Script(), {}, StringOutput(StringOutput::kDefaultCapacity, per_call, 4));
    EXPECT_EQ(outcome.output, whole);
    EXPECT_EQ(outcome.write_error, 0);
  }
}

// Output that fails at byte `capacity`: what arrived is the start of the session, the failure
// is reported, and no input is read once the output failed.
TEST(OrderLoopTest, OutputFailingAnywhereStopsTheOrder) {
  const std::string script = Script();
  const std::string whole = Take(script).output;
  for (size_t capacity :
       {size_t{0}, size_t{1}, size_t{100}, size_t{5000}, whole.size() / 2, whole.size() - 1}) {
    SCOPED_TRACE("output fails at byte " + std::to_string(capacity));
    MemoryInput in(script, {9});
    StringOutput out(capacity);
    out.watched = &in;
    const Outcome outcome = Take(in, out);
    EXPECT_EQ(outcome.write_error, ENOSPC);
    EXPECT_EQ(out.text, whole.substr(0, capacity));
    EXPECT_EQ(in.reads, out.reads_at_failure) << "input read after the output failed";
  }
}

}  // namespace
