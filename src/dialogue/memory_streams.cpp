// In-memory input and output, for driving the console from tests and the fuzzer. Kept apart so
// that the program itself links none of it.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "dialogue/console.h"

namespace dialogue {

size_t MemoryInput::Read(char* buffer, size_t capacity) {
  size_t n = std::min({capacity, chunk_, text_.size()});
  std::memcpy(buffer, text_.data(), n);
  text_.remove_prefix(n);
  return n;
}

int StringOutput::Write(const char* data, size_t size) {
  ++writes;
  if (size > capacity_ - text.size()) return ENOSPC;
  text.append(data, size);
  return 0;
}

}  // namespace dialogue
