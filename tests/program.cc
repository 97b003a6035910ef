// Child-process plumbing for the transcript tests: input from a temporary file, output through
// pipes drained with poll so that neither side can block the other.
#include "program.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace testing_support {

namespace {

int InputFile(const std::string& input) {
  char path[] = "/tmp/pizza-input-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) std::abort();
  unlink(path);
  for (size_t done = 0; done < input.size();) {
    const ssize_t n = write(fd, input.data() + done, input.size() - done);
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  lseek(fd, 0, SEEK_SET);
  return fd;
}

Run Spawn(const char* const* argv, const std::string& input, Stdin in, Stdout out) {
  int out_pipe[2];
  int err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) std::abort();
  const int input_fd = in == Stdin::kFile ? InputFile(input) : -1;

  const pid_t pid = fork();
  if (pid < 0) std::abort();
  if (pid == 0) {
    switch (in) {
      case Stdin::kFile:
        dup2(input_fd, 0);
        close(input_fd);
        break;
      case Stdin::kClosed:
        close(0);
        break;
      case Stdin::kDevNull:
        dup2(open("/dev/null", O_RDONLY), 0);
        break;
    }
    switch (out) {
      case Stdout::kCapture:
        dup2(out_pipe[1], 1);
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
    }
    dup2(err_pipe[1], 2);
    close(out_pipe[0]);
    close(out_pipe[1]);
    close(err_pipe[0]);
    close(err_pipe[1]);
    execv(argv[0], const_cast<char* const*>(argv));
    _exit(127);
  }
  if (input_fd >= 0) close(input_fd);
  close(out_pipe[1]);
  close(err_pipe[1]);

  Run run;
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  int open_count = 2;
  char buffer[1 << 16];
  while (open_count > 0) {
    if (poll(fds, 2, -1) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace

Run RunProgram(const std::string& input, Stdin in, Stdout out, const std::string& program) {
  const char* argv[] = {program.c_str(), nullptr};
  return Spawn(argv, input, in, out);
}

Run RunCommand(const char* const* argv, const std::string& input, Stdout out) {
  return Spawn(argv, input, Stdin::kFile, out);
}

}  // namespace testing_support
