// In-memory input and output. Kept apart so that the program itself links none of it.
#include "support/memory_streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace console {

namespace {

// How far past what a read returned it spoils the buffer: enough to catch a stale end.
constexpr size_t kPoisonSize = 64;

}  // namespace

Transfer MemoryInput::Read(char* buffer, size_t capacity) {
  ++reads;
  if (ended_) ++reads_after_end;
  size_t n = std::min(capacity, text_.size() - offset_);
  if (!pieces_.empty()) {
    const size_t piece = pieces_[next_piece_];
    next_piece_ = (next_piece_ + 1) % pieces_.size();
    if (piece == 0) return {0, kInterrupted};
    n = std::min(n, piece);
  }
  std::memcpy(buffer, text_.data() + offset_, n);
  offset_ += n;
  std::memset(buffer + n, '1', std::min(capacity - n, kPoisonSize));
  if (n > 0) return {n, 0};
  ended_ = true;
  return {0, error_at_end};
}

// Moving back past the start is a fault of the caller's, refused as a file refuses it.
int MemoryInput::Unread(size_t count) {
  ++unreads;
  if (unread_error != 0) return unread_error;
  if (count > offset_) return EINVAL;
  offset_ -= count;
  return 0;
}

Transfer StringOutput::Write(const char* data, size_t size) {
  ++writes;
  if (interrupt_every_ > 0 && writes % interrupt_every_ == 0) return {0, kInterrupted};
  if (size_ >= capacity_) {
    if (watched != nullptr && reads_at_failure < 0) reads_at_failure = watched->reads;
    return {0, ENOSPC};
  }
  const size_t n = std::min({size, per_call_, capacity_ - size_});
  if (expected) {
    matches =
        matches &&
        expected->substr(std::min(size_, expected->size())).starts_with(std::string_view(data, n));
  } else {
    text.append(data, n);
  }
  size_ += n;
  return {n, 0};
}

int StringOutput::Close() {
  ++closes;
  return close_error;
}

}  // namespace console
