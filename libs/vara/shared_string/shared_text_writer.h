// SharedTextWriter: many short texts written one after another into shared blocks, each handed
// out as a SharedString that holds its block, so that a stream of small texts (the deltas of a
// streamed reply) costs one allocation per block rather than one per text. A block is freed with
// the last string in it once the writer has moved on; a string kept long keeps its block.
//
//   char* room = writer.room(most);     // room for at most `most` bytes
//   std::size_t n = fill(room);         // n <= most; room() again to give up and start over
//   SharedString text = writer.take(n);
#pragma once

#include <cstddef>

#include "vara/shared_string/shared_string.h"

namespace vara {

class SharedTextWriter {
 public:
  // A block's bytes; a longer text gets a block of its own size.
  static constexpr std::size_t kBlockSize = 4096;

  SharedTextWriter() = default;
  SharedTextWriter(SharedTextWriter&& other) noexcept;
  SharedTextWriter& operator=(SharedTextWriter&& other) noexcept;
  SharedTextWriter(const SharedTextWriter&) = delete;
  SharedTextWriter& operator=(const SharedTextWriter&) = delete;
  ~SharedTextWriter() { release(); }

  // Writable room for `size` bytes, valid until the next call.
  char* room(std::size_t size) {
    if (block_ == nullptr || capacity_ - used_ < size) next_block(size);
    return block_->text() + used_;
  }
  // The first `size` bytes of the last room as a string (no more than were asked for).
  SharedString take(std::size_t size) {
    if (size == 0) return SharedString();
    SharedString text(block_->text() + used_, size, block_);
    used_ += size;
    return text;
  }

 private:
  void next_block(std::size_t size);
  void release() noexcept;

  SharedString::Heap* block_ = nullptr;
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace vara
