// A console with buffers of its own, for the tests and the fuzzer: of a run's sizes unless told.
#ifndef PIZZA_COUNTER_TESTS_SUPPORT_OWNED_CONSOLE_H_
#define PIZZA_COUNTER_TESTS_SUPPORT_OWNED_CONSOLE_H_

#include <cstddef>
#include <vector>

#include "console/console.h"
#include "console/streams.h"

namespace console {

// The buffers come first, so that they are there before the console that uses them.
struct ConsoleBuffers {
  ConsoleBuffers(size_t in_size, size_t out_size) : in(in_size), out(out_size) {}
  std::vector<char> in;
  std::vector<char> out;
};

class OwnedConsole : private ConsoleBuffers, public Console {
 public:
  OwnedConsole(Input& input, Output& output, size_t in_size = Console::kInputSize,
               size_t out_size = Console::kOutputSize)
      : ConsoleBuffers(in_size, out_size),
        Console(input, output, ConsoleBuffers::in, ConsoleBuffers::out) {}
};

}  // namespace console

#endif  // PIZZA_COUNTER_TESTS_SUPPORT_OWNED_CONSOLE_H_
