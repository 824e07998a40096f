// A counted hold on a value that an executor or a join shares with each of its tasks, in one
// word, so that a schedule function holding it is kept in its task's record (task_core.h). The
// value counts its holds in `std::atomic<std::uint32_t> holds`, which starts at 1: the first
// hold, made with the value. The value goes with the last hold.
#pragma once

#include <atomic>
#include <cstdint>

namespace scheduler {

template <typename T>
class CountedHold {
 public:
  CountedHold() : value_(new T) {}
  CountedHold(const CountedHold& other) noexcept : value_(other.value_) {
    value_->holds.fetch_add(1, std::memory_order_relaxed);
  }
  CountedHold& operator=(const CountedHold&) = delete;
  ~CountedHold() {
    if (value_->holds.fetch_sub(1, std::memory_order_acq_rel) == 1) delete value_;
  }

  T* operator->() const { return value_; }
  T& operator*() const { return *value_; }

 private:
  T* value_;
};

}  // namespace scheduler
