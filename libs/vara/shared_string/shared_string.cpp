/*
 * Manages the reference count of heap text: construction starts it at one, copies add to it, and
 * the last release frees the block.
 */
#include "vara/shared_string/shared_string.h"

#include <cstring>
#include <new>

namespace vara {

SharedString::SharedString(std::string_view text) {
  // Empty text allocates nothing and keeps the default members, so is_static() holds for it.
  if (text.empty()) return;
  void* memory = ::operator new(sizeof(Heap) + text.size());
  heap_ = new (memory) Heap{{1}};
  std::memcpy(heap_->text(), text.data(), text.size());
  data_ = heap_->text();
  size_ = text.size();
}

SharedString::SharedString(const SharedString& other) noexcept
    : data_(other.data_), size_(other.size_), heap_(other.heap_) {
  if (heap_) heap_->refs.fetch_add(1, std::memory_order_relaxed);
}

SharedString& SharedString::operator=(const SharedString& other) noexcept {
  if (this != &other) {
    if (other.heap_) other.heap_->refs.fetch_add(1, std::memory_order_relaxed);
    release();
    data_ = other.data_;
    size_ = other.size_;
    heap_ = other.heap_;
  }
  return *this;
}

void SharedString::release() noexcept {
  // fetch_sub returns the count before the decrement, so 1 marks the last holder.
  if (heap_ && heap_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    heap_->~Heap();
    ::operator delete(heap_);
  }
  heap_ = nullptr;
}

}  // namespace vara
