// Input typed at a Windows console left without processed input, where a line starting with Ctrl-Z
// ends it.
#ifndef PIZZA_COUNTER_CONSOLE_TYPED_INPUT_H_
#define PIZZA_COUNTER_CONSOLE_TYPED_INPUT_H_

#include <cstddef>

#include "console/streams.h"

namespace console {

// The bytes of `keyboard` up to a line whose first byte is Ctrl-Z (0x1A); neither that line nor
// anything after it is read. A Ctrl-Z anywhere else is a byte like any other. A console with
// processed input (the default) already reports such a line as the end of the input, a read of
// no bytes; this gives the same end on a console whose processed input was turned off, where the
// Ctrl-Z reaches the program as a byte.
class TypedInput final : public Input {
 public:
  static constexpr char kCtrlZ = '\x1a';

  explicit TypedInput(Input& keyboard) : keyboard_(keyboard) {}
  Transfer Read(char* buffer, size_t capacity) override;

 private:
  Input& keyboard_;
  bool line_start_ = true;  // the next byte read starts a line
  bool ended_ = false;
};

}  // namespace console

#endif  // PIZZA_COUNTER_CONSOLE_TYPED_INPUT_H_
