// Child-process plumbing for the transcript tests: input from a temporary file, output through
// pipes drained with poll so that neither side can block the other, and every wait bounded.
#include "program.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kExitCheckMs = 20;

int TemporaryFile() {
  char path[] = "/tmp/pizza-counter-test-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) std::abort();
  unlink(path);
  return fd;
}

// In the child: standard streams as asked, then the program.
[[noreturn]] void StartChild(const char* const* argv, int input_fd, Streams streams, int out_fd,
                             int err_fd, int file_fd) {
  // Should this test process die, the child dies with it instead of running on unwatched.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (streams.stack_limit != 0) {
    const rlimit limit{streams.stack_limit, streams.stack_limit};
    if (setrlimit(RLIMIT_STACK, &limit) != 0) _exit(126);
  }
  switch (streams.in) {
    case Stdin::kFile:
    case Stdin::kSlowPipe:
    case Stdin::kShared:
      dup2(input_fd, 0);
      break;
    case Stdin::kClosed:
      close(0);
      break;
    case Stdin::kDevNull:
      dup2(open("/dev/null", O_RDONLY), 0);
      break;
    case Stdin::kDirectory:
      dup2(open("/", O_RDONLY | O_DIRECTORY), 0);
      break;
  }
  switch (streams.out) {
    case Stdout::kCapture:
    case Stdout::kSlowPipe:
      dup2(out_fd, 1);
      break;
    case Stdout::kClosed:
      close(1);
      break;
    case Stdout::kDevFull:
      dup2(open("/dev/full", O_WRONLY), 1);
      break;
    case Stdout::kDevNull:
      dup2(open("/dev/null", O_WRONLY), 1);
      break;
    case Stdout::kClosedPipe: {
      int reader_gone[2];
      if (pipe(reader_gone) != 0) _exit(126);
      close(reader_gone[0]);
      dup2(reader_gone[1], 1);
      break;
    }
    case Stdout::kSmallFile: {
      // The program itself must turn the signal that would kill it into a failed write.
      const rlimit limit{kSmallFileSize, kSmallFileSize};
      signal(SIGXFSZ, SIG_DFL);
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
      dup2(file_fd, 1);
      break;
    }
  }
  if (streams.err == Stderr::kCapture) {
    dup2(err_fd, 2);
  } else {
    close(2);
  }
  for (int fd = 3; fd < 256; ++fd) close(fd);
  execv(argv[0], const_cast<char* const*>(argv));
  _exit(127);
}

}  // namespace

int InputFile(const std::string& text) {
  const int fd = TemporaryFile();
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  lseek(fd, 0, SEEK_SET);
  return fd;
}

Run RunCommand(const char* const* argv, const std::string& input, Streams streams, int seconds) {
  int out_pipe[2];
  int err_pipe[2];
  int in_pipe[2] = {-1, -1};
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) std::abort();
  if (streams.in == Stdin::kSlowPipe && pipe(in_pipe) != 0) std::abort();
  const int input_fd = streams.in == Stdin::kFile       ? InputFile(input)
                       : streams.in == Stdin::kSlowPipe ? in_pipe[0]
                       : streams.in == Stdin::kShared   ? streams.shared_input
                                                        : -1;
  // O_NONBLOCK belongs to the pipe's open file, so the child's end is non-blocking too.
  if (streams.in == Stdin::kSlowPipe) fcntl(in_pipe[0], F_SETFL, O_NONBLOCK);
  if (streams.out == Stdout::kSlowPipe) fcntl(out_pipe[1], F_SETFL, O_NONBLOCK);
  const int file_fd = streams.out == Stdout::kSmallFile ? TemporaryFile() : -1;

  const pid_t pid = fork();
  if (pid < 0) std::abort();
  if (pid == 0) StartChild(argv, input_fd, streams, out_pipe[1], err_pipe[1], file_fd);
  if (input_fd >= 0 && streams.in != Stdin::kShared) close(input_fd);
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (streams.on_start != nullptr) streams.on_start(streams.shared_input);

  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(seconds);
  const auto ms_left = [deadline] {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(left.count() > 0 ? left.count() : 0);
  };

  // A slow pipe's input goes in a few bytes at a time, and its output comes out in small reads,
  // each after a pause.
  const bool slow = streams.in == Stdin::kSlowPipe || streams.out == Stdout::kSlowPipe;
  // A child that stops reading must fail this side's write, not kill the test.
  if (in_pipe[1] >= 0) signal(SIGPIPE, SIG_IGN);
  size_t fed = 0;
  if (in_pipe[1] >= 0 && input.empty()) {
    close(in_pipe[1]);
    in_pipe[1] = -1;
  }

  Run run;
  pollfd fds[3] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}, {in_pipe[1], POLLOUT, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  int open_count = 2;
  char buffer[1 << 16];
  int status = 0;
  bool exited = false;
  while (open_count > 0 && !run.killed) {
    if (slow) usleep(200);
    // A child that has exited has written all it will: its output is what the pipes hold now,
    // even while processes it started (wine's own) keep them open. Until then the exit is looked
    // for every few milliseconds.
    if (!exited && waitpid(pid, &status, WNOHANG) == pid) exited = true;
    const int ready = poll(fds, 3, exited ? 0 : std::min(ms_left(), kExitCheckMs));
    if (ready == 0 && exited) break;
    if (ready == 0 && ms_left() == 0) run.killed = true;  // out of time
    if (ready <= 0) continue;
    if (fds[2].fd >= 0 && fds[2].revents != 0) {
      const ssize_t n =
          write(fds[2].fd, input.data() + fed, std::min<size_t>(3, input.size() - fed));
      if (n > 0) fed += static_cast<size_t>(n);
      if (n < 0 || fed == input.size()) {
        close(fds[2].fd);
        fds[2].fd = -1;
      }
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n =
          read(fds[i].fd, buffer, streams.out == Stdout::kSlowPipe ? 4096 : sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
        if (sinks[i]->size() > kMaxCapture) run.killed = true;
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }

  // The streams are closed (or time is up); the child still gets until the deadline to exit.
  while (!exited && waitpid(pid, &status, WNOHANG) == 0) {
    if (run.killed || ms_left() == 0) {
      run.killed = true;
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    usleep(1000);
  }
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (file_fd >= 0) {
    lseek(file_fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(file_fd, buffer, sizeof buffer)) > 0;) {
      run.out.append(buffer, static_cast<size_t>(n));
    }
    close(file_fd);
  }
  return run;
}

std::vector<const char*> ProgramCommand(const std::vector<const char*>& arguments) {
  std::vector<const char*> command;
  if (UnderLauncher()) command.push_back(kLauncher);
  command.push_back(PIZZA_COUNTER_BINARY);
  command.insert(command.end(), arguments.begin(), arguments.end());
  command.push_back(nullptr);
  return command;
}

Run RunProgram(const std::string& input, Streams streams, int seconds) {
  return RunCommand(ProgramCommand().data(), input, streams, seconds);
}

}  // namespace testing_support
