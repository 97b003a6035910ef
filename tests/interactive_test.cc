// Drives the program over pipes one answer at a time, as a clerk or a driving program would:
// each answer is written only once its prompt has arrived. A prompt left in the program's buffer
// while it waits would stall the dialogue, so every wait is bounded.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "program.h"

namespace {

constexpr int kWaitMs = 10000;

class Child {
 public:
  Child() {
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[0]);
      close(in[1]);
      close(out[0]);
      close(out[1]);
      execv(command_[0], const_cast<char* const*>(command_.data()));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_child_ = in[1];
    from_child_ = out[0];
  }
  ~Child() {
    if (to_child_ >= 0) close(to_child_);
    close(from_child_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // Reads until the output so far ends with `text`; false if it does not arrive in time.
  bool WaitFor(const std::string& text) {
    while (output_.size() < text.size() ||
           output_.compare(output_.size() - text.size(), text.size(), text) != 0) {
      pollfd fd{from_child_, POLLIN, 0};
      if (poll(&fd, 1, kWaitMs) <= 0) return false;
      char buffer[4096];
      const ssize_t n = read(from_child_, buffer, sizeof buffer);
      if (n <= 0) return false;
      output_.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }

  void Answer(const std::string& answer) {
    const std::string line = answer + "\n";
    ASSERT_EQ(write(to_child_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  }

  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  // Made before the fork: the child only starts it.
  const std::vector<const char*> command_ = testing_support::ProgramCommand();
  pid_t pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
  std::string output_;
};

TEST(InteractiveTest, EveryPromptArrivesBeforeTheProgramWaits) {
  signal(SIGPIPE, SIG_IGN);
  const struct {
    const char* prompt_end;
    const char* answer;
  } kDialogue[] = {
      {"3 - Sides\n4 - Exit\n", "1"},
      {"4 - Kab Farm House\n5 - Exit\n", "1"},
      {"3 - Large\n", "1"},
      {"4 - No Need\n", "2"},
      {" Else any number to Calculate Cost\n", "x"},
      {"Please enter a number\nEnter\n1 - Add Item\n2 - Change Quantity\n3 - View Cart\n"
       "4 - Delete from Cart\n Else any number to Calculate Cost\n",
       "3"},
      {"Total Cost : 194-----------------------\nEnter\n1 - Add Item\n2 - Change Quantity\n"
       "3 - View Cart\n4 - Delete from Cart\n Else any number to Calculate Cost\n",
       "2"},
      {"Enter Id to change Quantity\n", "0"},
      {"5 - Exit\n", "1"},
      {"Enter quantity to change and to delete Enter 0\n", "2"},
      {" Else any number to Calculate Cost\n", "4"},
      {"Enter Id to delete from Cart\n", "0"},
      {" Else any number to Calculate Cost\n", "0"},
  };
  Child child;
  for (const auto& step : kDialogue) {
    ASSERT_TRUE(child.WaitFor(step.prompt_end)) << "no prompt ending in: " << step.prompt_end;
    child.Answer(step.answer);
  }
  ASSERT_TRUE(
      child.WaitFor("Total Cost : 0-----------------------\nThanks for Shopping with us\n"));
  EXPECT_EQ(child.Wait(), 0);
}

}  // namespace
