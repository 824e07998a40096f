/*
 * Manages the writer's own reference to its current block. A new block starts with a count of 1
 * for the writer, and release() frees the memory only if that reference is the last, so strings
 * still in the block keep it alive.
 */
#include "vara/shared_string/shared_text_writer.h"

#include <algorithm>
#include <new>
#include <utility>

namespace vara {

SharedTextWriter::SharedTextWriter(SharedTextWriter&& other) noexcept
    : block_(std::exchange(other.block_, nullptr)),
      used_(std::exchange(other.used_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

SharedTextWriter& SharedTextWriter::operator=(SharedTextWriter&& other) noexcept {
  if (this != &other) {
    release();
    block_ = std::exchange(other.block_, nullptr);
    used_ = std::exchange(other.used_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

void SharedTextWriter::next_block(std::size_t size) {
  release();
  // A request for 200 bytes gets a block of 4096, one for 5000 gets 5000.
  capacity_ = std::max(kBlockSize, size);
  // The header and the text bytes share one allocation.
  void* memory = ::operator new(sizeof(SharedString::Heap) + capacity_);
  block_ = new (memory) SharedString::Heap{{1}};
  used_ = 0;
}

void SharedTextWriter::release() noexcept {
  if (block_ && block_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    // Placement new built the header, so it is destroyed by hand before the memory goes back.
    block_->~Heap();
    ::operator delete(block_);
  }
  block_ = nullptr;
  used_ = 0;
  capacity_ = 0;
}

}  // namespace vara
