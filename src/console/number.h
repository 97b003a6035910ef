// Decimal numbers as the texts show them.
#ifndef PIZZA_COUNTER_CONSOLE_NUMBER_H_
#define PIZZA_COUNTER_CONSOLE_NUMBER_H_

#include <charconv>
#include <cstddef>
#include <cstdint>

namespace console {

// The longest decimal number: "-9223372036854775808".
constexpr size_t kMaxNumberSize = 20;

// Writes `value` in decimal at `at`, which has room for kMaxNumberSize characters; returns the
// end of what it wrote. A count is formatted in 32 bits, which divides faster than 64.
inline char* FormatNumber(char* at, int64_t value) {
  return std::to_chars(at, at + kMaxNumberSize, value).ptr;
}
inline char* FormatNumber(char* at, int32_t value) {
  return std::to_chars(at, at + kMaxNumberSize, value).ptr;
}

}  // namespace console

#endif  // PIZZA_COUNTER_CONSOLE_NUMBER_H_
