// RingQueue: a first-in first-out queue in one growable ring buffer: pushing and popping allocate
// only when the queue outgrows its buffer (a deque allocates and frees a block every few items).
// The App keeps its pending effects in one. T must be default-constructible and movable; a
// popped place is reset to T{} so that nothing it held lingers.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace dore {

template <typename T>
class RingQueue {
 public:
  // Assigns into the free place, so a value of one of T's alternatives need not become a T first.
  template <typename U>
  void push_back(U&& value) {
    if (size_ == slots_.size()) grow();
    slots_[(head_ + size_) & mask_] = std::forward<U>(value);
    ++size_;
  }
  // The front item, taken out; the queue must not be empty.
  T pop_front() {
    T value = std::move(slots_[head_]);
    slots_[head_] = T{};
    head_ = (head_ + 1) & mask_;
    --size_;
    return value;
  }
  // The front item in place; the queue must not be empty.
  T& front() { return slots_[head_]; }
  // Drops the front item without resetting its place, for an item that holds nothing.
  void skip_front() {
    head_ = (head_ + 1) & mask_;
    --size_;
  }
  void clear() {
    while (size_ > 0) (void)pop_front();
  }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }

 private:
  void grow() {
    std::vector<T> larger(slots_.empty() ? 16 : slots_.size() * 2);
    for (std::size_t i = 0; i < size_; ++i) larger[i] = std::move(slots_[(head_ + i) & mask_]);
    slots_ = std::move(larger);
    mask_ = slots_.size() - 1;
    head_ = 0;
  }

  std::vector<T> slots_;
  std::size_t mask_ = 0;  // slots_.size() - 1, kept since T's size may not be a power of two
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};

}  // namespace dore
