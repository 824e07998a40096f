// The unit of work that executors hand to a dispatcher: run it once, or drop it, which cancels
// the work it stands for. A runnable remembers where its work was spawned (for diagnostics and
// timing records) and whether its executor has been closed.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "vara/source_location/source_location.h"

namespace scheduler {

// What a runnable runs. `run` and `drop` each consume the runnable's hold on the body.
class RunnableBody {
 public:
  virtual void run() = 0;
  virtual void drop() = 0;
  virtual vara::SourceLocation location() const = 0;
  virtual bool executor_closed() const { return false; }

 protected:
  ~RunnableBody() = default;
};

class Runnable {
 public:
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
  bool executor_closed() const { return body_ && body_->executor_closed(); }
  explicit operator bool() const { return body_ != nullptr; }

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
