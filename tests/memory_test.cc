// The program's memory stays flat however long the script, and valgrind finds nothing wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "program.h"

namespace {

using testing_support::RunProgram;

// About `answers` answers of every operation: view, change, delete, add a side, add a pizza.
std::string Script(int answers) {
  std::string script = "1 1 1 2\n";
  const std::string block = "3\n2 0 1 1\n4 10\n1 3 3\n1 1 1 2\n";  // 14 answers
  for (int done = 4; done < answers; done += 14) script += block;
  return script + "0\n";
}

#ifdef PIZZA_SANITIZE
#define SKIP_UNDER_SANITIZERS() GTEST_SKIP() << "measured on the plain build"
#else
#define SKIP_UNDER_SANITIZERS() (void)0
#endif

// The peak resident size in KiB of the program run on `script`, as GNU time reports it. (A child
// forked from this large test process would count its parent's pages too.)
long PeakKib(const std::string& script) {
  const char* const argv[] = {PIZZA_GNU_TIME, "-f", "%M", PIZZA_COUNTER_BINARY, nullptr};
  const testing_support::Run run = testing_support::RunCommand(
      argv, script, {testing_support::Stdin::kFile, testing_support::Stdout::kDevNull}, 60);
  EXPECT_EQ(run.status, 0) << run.err;
  return std::stol(run.err);
}

TEST(MemoryTest, PeakResidentSizeDoesNotGrowWithTheScript) {
  SKIP_UNDER_SANITIZERS();
  SKIP_UNDER_LAUNCHER("the resident size measured would be the launcher's");
  if (access(PIZZA_GNU_TIME, X_OK) != 0)
    GTEST_SKIP() << "GNU time is not installed (Debian package " PIZZA_GNU_TIME_PACKAGE ")";
  const long small = PeakKib(Script(10));
  const long large = PeakKib(Script(1000000));
  EXPECT_LE(large, small + 1024) << "10 answers: " << small << " KiB, 1000000: " << large << " KiB";
}

// valgrind decides through its exit status: any memory error, and any block left allocated at the
// end, leaks of every kind, but for the one block of the C++ runtime in valgrind.supp.
TEST(MemoryTest, ValgrindFindsNoErrorAndNoLeak) {
  SKIP_UNDER_SANITIZERS();
  SKIP_UNDER_LAUNCHER("valgrind would check the launcher, not the program");
#ifdef PIZZA_STATIC_PROGRAM
  GTEST_SKIP() << "valgrind replaces no allocator in a statically linked program, and takes its "
                  "C library's own start-up and exit for errors";
#endif
  const char* const valgrind = PIZZA_VALGRIND;
  if (access(valgrind, X_OK) != 0)
    GTEST_SKIP() << "valgrind is not installed (Debian package " PIZZA_VALGRIND_PACKAGE ")";
  const std::string suppressions = std::string("--suppressions=") + PIZZA_TEST_DIR "/valgrind.supp";
  const char* const argv[] = {valgrind,
                              "--error-exitcode=99",
                              "--leak-check=full",
                              "--show-leak-kinds=all",
                              "--errors-for-leak-kinds=all",
                              suppressions.c_str(),
                              PIZZA_COUNTER_BINARY,
                              nullptr};
  const testing_support::Run run = testing_support::RunCommand(argv, Script(20000), {}, 120);
  EXPECT_FALSE(run.killed);
  EXPECT_EQ(run.status, 0) << run.err;
#ifdef PIZZA_STATIC_RUNTIME
  // With the C++ runtime linked in, nothing at all is taken from the heap, at start or later.
  EXPECT_NE(run.err.find("total heap usage: 0 allocs"), std::string::npos) << run.err;
#endif
}

}  // namespace
