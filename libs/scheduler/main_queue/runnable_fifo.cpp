#include "scheduler/main_queue/runnable_fifo.h"

#include <utility>

namespace scheduler::detail {

void RunnableFifo::swap(RunnableFifo& other) noexcept {
  std::swap(slots_, other.slots_);
  std::swap(capacity_, other.capacity_);
  std::swap(head_, other.head_);
  std::swap(tail_, other.tail_);
}

void RunnableFifo::append(RunnableFifo& other) {
  if (empty()) {
    swap(other);
    return;
  }
  while (!other.empty()) push_back(other.pop_front());
}

void RunnableFifo::prepend(RunnableFifo& other) {
  other.append(*this);
  swap(other);
}

void RunnableFifo::clear() {
  // A dropped runnable may push again (a cancelled task's awaiter): take each one out before
  // dropping it, and go on until the ring stays empty.
  while (!empty()) pop_front().reset();
  release();
}

void RunnableFifo::shrink() {
  if (empty() && capacity_ > kKeptCapacity) release();
}

void RunnableFifo::grow() {
  const std::uint64_t capacity = capacity_ == 0 ? 16 : capacity_ * 2;
  Runnable* slots = std::allocator<Runnable>().allocate(capacity);
  std::uint64_t count = 0;
  for (std::uint64_t at = head_; at != tail_; ++at) {
    Runnable& slot = slots_[at & (capacity_ - 1)];
    std::construct_at(&slots[count++], std::move(slot));
    std::destroy_at(&slot);
  }
  release();
  slots_ = slots;
  capacity_ = capacity;
  tail_ = count;
}

// Frees the ring, whose slots hold nothing live.
void RunnableFifo::release() {
  if (slots_ != nullptr) std::allocator<Runnable>().deallocate(slots_, capacity_);
  slots_ = nullptr;
  capacity_ = 0;
  head_ = 0;
  tail_ = 0;
}

}  // namespace scheduler::detail
