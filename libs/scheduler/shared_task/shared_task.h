// A cloneable handle on one spawned (or ready) Task whose output is copied to every awaiter, so
// that many callers can wait for one piece of work. The output type must be copyable. The work
// is cancelled when the last clone is dropped.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "scheduler/task/task.h"
#include "scheduler/task/waker.h"

namespace scheduler {

template <typename T>
class SharedTask {
 public:
  // `task` must be spawned or ready.
  explicit SharedTask(Task<T> task) : state_(new State(std::move(task))) {}
  SharedTask(const SharedTask& other) : state_(other.state_) { state_->add_handle(); }
  SharedTask(SharedTask&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
  SharedTask& operator=(SharedTask other) noexcept {
    std::swap(state_, other.state_);
    return *this;
  }
  ~SharedTask() {
    if (state_) state_->drop_handle();
  }

  bool poll_ready() { return state_->ready(); }
  bool poll_suspend(Waker waker) { return state_->suspend(std::move(waker)); }
  Stored<T> poll_resume() { return state_->value(); }

 private:
  class State final : public WakeTarget {
   public:
    explicit State(Task<T> task) : task_(std::move(task)) {
      if (task_.is_ready()) value_.emplace(std::move(task_).take_ready());
    }

    bool ready() {
      std::lock_guard lock(mutex_);
      return value_.has_value();
    }
    bool suspend(Waker waker) {
      bool first;
      {
        std::lock_guard lock(mutex_);
        if (value_) return false;
        waiters_.push_back(std::move(waker));
        first = !registered_;
        registered_ = true;
      }
      if (first && !task_.wake_when_ready(Waker(this))) wake();  // awaiters hold handles: task_ is alive
      return true;
    }
    Stored<T> value() {
      std::lock_guard lock(mutex_);
      return *value_;
    }

    // The inner task completed.
    void wake() override {
      std::vector<Waker> waiters;
      {
        std::lock_guard lock(mutex_);
        if (value_ || task_.is_empty() || !task_.is_ready()) return;
        value_.emplace(std::move(task_).take_ready());
        waiters.swap(waiters_);
      }
      for (auto& waiter : waiters) waiter.wake();
    }
    void add_handle() {
      handles_.fetch_add(1, std::memory_order_relaxed);
      retain();
    }
    // The inner task's awaiter slot holds this state too: the last handle cancels the task,
    // which lets that reference go.
    void drop_handle() {
      if (handles_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        Task<T> task;
        {
          std::lock_guard lock(mutex_);
          task = std::move(task_);
        }
      }
      release();
    }

    void retain() override { refs_.fetch_add(1, std::memory_order_relaxed); }
    void release() override {
      if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

   private:
    std::mutex mutex_;
    std::atomic<int> refs_{1};
    std::atomic<int> handles_{1};
    Task<T> task_;
    std::optional<Stored<T>> value_;
    std::vector<Waker> waiters_;
    bool registered_ = false;
  };

  State* state_;
};

}  // namespace scheduler
