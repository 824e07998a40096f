// A waker is what reschedules a suspended piece of work: a task on its executor, a thread parked
// in block_on, or a fan-out to several awaiters. Wakers are counted references and may be copied,
// woken and dropped on any thread. Waking more than once is harmless; the target decides what a
// wake means.
#pragma once

#include <utility>

namespace scheduler {

// What a waker points at. Implementations count their own references.
class WakeTarget {
 public:
  virtual void wake() = 0;
  virtual void retain() = 0;
  virtual void release() = 0;

 protected:
  ~WakeTarget() = default;
};

class Waker {
 public:
  Waker() = default;
  // Takes a new reference on `target`.
  explicit Waker(WakeTarget* target) : target_(target) {
    if (target_) target_->retain();
  }
  Waker(const Waker& other) : Waker(other.target_) {}
  Waker(Waker&& other) noexcept : target_(std::exchange(other.target_, nullptr)) {}
  Waker& operator=(Waker other) noexcept {
    std::swap(target_, other.target_);
    return *this;
  }
  ~Waker() { reset(); }

  void wake() const {
    if (target_) target_->wake();
  }
  void reset() {
    if (auto* target = std::exchange(target_, nullptr)) target->release();
  }
  explicit operator bool() const { return target_ != nullptr; }
  bool will_wake(const Waker& other) const { return target_ == other.target_; }

 private:
  WakeTarget* target_ = nullptr;
};

}  // namespace scheduler
