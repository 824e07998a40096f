// The unit of work that executors hand to a dispatcher: run it once, or drop it, which cancels
// the work it stands for. A runnable remembers where its work was spawned (for diagnostics and
// timing records). Work whose executor has been closed drops itself when run, so dispatchers
// need not ask.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "scheduler/task/waker.h"
#include "vara/source_location/source_location.h"

namespace scheduler {

// What a runnable runs. `run` and `drop` each consume the runnable's hold on the body. A body
// is also a wake target, so that a task's record, which is both, needs one table of virtual
// functions; a body that nothing wakes (a plain function) ignores wakes.
class RunnableBody : public WakeTarget {
 public:
  virtual void run() = 0;
  virtual void drop() = 0;
  virtual vara::SourceLocation location() const = 0;

 protected:
  ~RunnableBody() = default;
};

class Runnable {
 public:
  // One pointer, null once moved from: its bytes may be moved without it (see vara::RingQueue).
  using trivially_relocatable = void;

  Runnable() = default;
  // Adopts the caller's hold on `body`.
  explicit Runnable(RunnableBody* body) : body_(body) {}
  Runnable(Runnable&& other) noexcept : body_(std::exchange(other.body_, nullptr)) {}
  Runnable& operator=(Runnable&& other) noexcept {
    if (this != &other) {
      reset();
      body_ = std::exchange(other.body_, nullptr);
    }
    return *this;
  }
  Runnable(const Runnable&) = delete;
  Runnable& operator=(const Runnable&) = delete;
  ~Runnable() { reset(); }

  // A runnable that calls `work` once; dropping it unrun drops `work`.
  template <typename F>
  static Runnable from(F&& work, vara::SourceLocation at = vara::SourceLocation::current());

  void run() && {
    if (auto* body = std::exchange(body_, nullptr)) body->run();
  }
  vara::SourceLocation location() const { return body_ ? body_->location() : vara::SourceLocation{}; }
  explicit operator bool() const { return body_ != nullptr; }
  // Asks for the start of the body (a task's record) to be brought into the cache ahead of its
  // run; a hint that changes nothing else.
  void prefetch() const { __builtin_prefetch(body_); }

  // Drops the work without running it.
  void reset() {
    if (auto* body = std::exchange(body_, nullptr)) body->drop();
  }

 private:
  RunnableBody* body_ = nullptr;
};

namespace detail {
template <typename F>
class FunctionRunnable final : public RunnableBody {
 public:
  FunctionRunnable(F work, vara::SourceLocation at) : work_(std::move(work)), at_(at) {}
  void run() override {
    std::unique_ptr<FunctionRunnable> self(this);
    work_();
  }
  void drop() override { delete this; }
  vara::SourceLocation location() const override { return at_; }
  void wake() override {}
  void retain() override {}
  void release() override {}

 private:
  F work_;
  vara::SourceLocation at_;
};
}  // namespace detail

template <typename F>
Runnable Runnable::from(F&& work, vara::SourceLocation at) {
  return Runnable(new detail::FunctionRunnable<std::decay_t<F>>(std::forward<F>(work), at));
}

}  // namespace scheduler
