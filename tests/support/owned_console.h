// A console with buffers of its own, for the tests and the fuzzer: of a run's sizes unless told.
#ifndef PIZZA_COUNTER_TESTS_SUPPORT_OWNED_CONSOLE_H_
#define PIZZA_COUNTER_TESTS_SUPPORT_OWNED_CONSOLE_H_

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "console/console.h"
#include "console/streams.h"

namespace console {

// Each buffer is followed by guard bytes, which the console must never touch: a write past its
// buffer aborts the test when the console goes.
class ConsoleBuffers {
 public:
  ConsoleBuffers(size_t in_size, size_t out_size)
      : in_(in_size + kGuard, kGuardByte), out_(out_size + kGuard, kGuardByte) {}
  ~ConsoleBuffers() {
    for (const std::vector<char>* buffer : {&in_, &out_}) {
      for (size_t at = buffer->size() - kGuard; at < buffer->size(); ++at) {
        if ((*buffer)[at] == kGuardByte) continue;
        std::fprintf(stderr, "the console wrote past its buffer\n");
        std::abort();
      }
    }
  }
  std::span<char> in() { return {in_.data(), in_.size() - kGuard}; }
  std::span<char> out() { return {out_.data(), out_.size() - kGuard}; }

 private:
  static constexpr size_t kGuard = 64;
  static constexpr char kGuardByte = 'G';
  std::vector<char> in_;
  std::vector<char> out_;
};

// The buffers come first, so that they are there before the console that uses them.
class OwnedConsole : private ConsoleBuffers, public Console {
 public:
  OwnedConsole(Input& input, Output& output, size_t in_size = Console::kInputSize,
               size_t out_size = Console::kOutputSize)
      : ConsoleBuffers(in_size, out_size),
        Console(input, output, ConsoleBuffers::in(), ConsoleBuffers::out()) {}
};

}  // namespace console

#endif  // PIZZA_COUNTER_TESTS_SUPPORT_OWNED_CONSOLE_H_
