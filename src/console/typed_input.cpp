// Ending typed input at a Ctrl-Z line.
#include "console/typed_input.h"

namespace console {

Transfer TypedInput::Read(char* buffer, size_t capacity) {
  if (ended_) return {};
  const Transfer read = keyboard_.Read(buffer, capacity);
  for (size_t i = 0; i < read.bytes; ++i) {
    if (line_start_ && buffer[i] == kCtrlZ) {
      // What came before the Ctrl-Z is handed out first; the end comes with the next read.
      ended_ = true;
      return {i, 0};
    }
    line_start_ = buffer[i] == '\n';
  }
  return read;
}

}  // namespace console
