// A first-in-first-out queue of runnables for the main-thread queue: one ring of slots that
// doubles when full, so that a push or a pop is a few instructions and allocates nothing while
// the ring has room. `shrink` gives back the memory of a large empty ring, so that a burst of
// work does not pin memory for the rest of the program. Whatever is dropped goes front first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "scheduler/task/runnable.h"

namespace scheduler::detail {

class RunnableFifo {
 public:
  RunnableFifo() = default;
  RunnableFifo(const RunnableFifo&) = delete;
  RunnableFifo& operator=(const RunnableFifo&) = delete;
  ~RunnableFifo() { clear(); }

  bool empty() const { return head_ == tail_; }
  std::size_t size() const { return static_cast<std::size_t>(tail_ - head_); }
  // Whether a push allocates nothing.
  bool has_room() const { return tail_ - head_ != capacity_; }

  void push_back(Runnable&& runnable) {
    if (!has_room()) grow();
    std::construct_at(&slots_[tail_++ & (capacity_ - 1)], std::move(runnable));
  }
  // The front runnable; the queue must not be empty.
  Runnable pop_front() {
    Runnable& slot = slots_[head_++ & (capacity_ - 1)];
    Runnable front(std::move(slot));
    std::destroy_at(&slot);
    return front;
  }

  void swap(RunnableFifo& other) noexcept;
  // Moves everything `other` holds behind what this one holds, in order; `other` is left empty.
  void append(RunnableFifo& other);
  // Moves everything `other` holds ahead of what this one holds, in order; `other` is left empty.
  void prepend(RunnableFifo& other);
  // Drops everything held, front first.
  void clear();
  // Frees the ring when it is empty and larger than a small one.
  void shrink();

 private:
  // Rings up to this many slots are kept when they empty.
  static constexpr std::uint64_t kKeptCapacity = 4096;

  void grow();
  void release();

  // Slots from `head_` to `tail_` hold runnables; the others are raw memory.
  Runnable* slots_ = nullptr;
  std::uint64_t capacity_ = 0;  // 0 or a power of two
  // Positions of the front and one past the back; they only grow, and index the ring modulo its
  // capacity.
  std::uint64_t head_ = 0;
  std::uint64_t tail_ = 0;
};

}  // namespace scheduler::detail
