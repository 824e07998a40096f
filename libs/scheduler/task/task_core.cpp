#include "scheduler/task/task_core.h"

#include <string>

#include "scheduler/task/thread_id.h"
#include "vara/panic/panic.h"

namespace scheduler {

namespace detail {
void panic_output_taken() { vara::panic("Task polled after its output was taken"); }
}  // namespace detail

TaskCore::TaskCore(std::coroutine_handle<> root, TaskOptions options)
    : root_(root),
      resume_point_(root),
      location_(options.location),
      thread_bound_(options.thread_bound),
      spawning_thread_(options.thread_bound ? current_thread_id() : 0),
      executor_closed_(std::move(options.executor_closed)) {}

bool TaskCore::executor_closed() const { return executor_closed_ && executor_closed_->load(std::memory_order_acquire); }

void TaskCore::schedule_first() {
  {
    std::lock_guard lock(mutex_);
    scheduled_ = true;
  }
  retain();
  schedule(Runnable(this));
}

void TaskCore::wake() {
  {
    std::lock_guard lock(mutex_);
    if (completed_ || frame_gone_ || scheduled_) return;
    scheduled_ = true;
    // A wake during the poll is picked up when the poll returns.
    if (running_) return;
  }
  retain();
  schedule(Runnable(this));
}

void TaskCore::run() {
  std::unique_lock lock(mutex_);
  scheduled_ = false;
  if (frame_gone_) {
    lock.unlock();
    release();
    return;
  }
  if (closed_) {
    frame_gone_ = true;
    lock.unlock();
    destroy_frame();
    release();
    return;
  }
  running_ = true;
  lock.unlock();

  if (thread_bound_ && current_thread_id() != spawning_thread_) {
    vara::panic("local task polled by a thread that didn't spawn it. Task spawned at " + location_.to_string());
  }
  resume_point_.resume();

  enum class Next { Idle, Completed, Destroy, Reschedule } next = Next::Idle;
  Waker awaiter;
  lock.lock();
  running_ = false;
  if (root_.done()) {
    completed_ = true;
    frame_gone_ = true;
    if (handle_) {
      store_output();
      awaiter = std::move(awaiter_);
    }
    next = Next::Completed;
  } else if (closed_) {
    frame_gone_ = true;
    next = Next::Destroy;
  } else if (scheduled_) {
    next = Next::Reschedule;
  }
  lock.unlock();

  switch (next) {
    case Next::Completed:
      root_.destroy();
      awaiter.wake();
      break;
    case Next::Destroy: destroy_frame(); break;
    case Next::Reschedule:
      schedule(Runnable(this));  // hands our reference on
      return;
    case Next::Idle: break;
  }
  release();
}

void TaskCore::drop() {
  std::unique_lock lock(mutex_);
  scheduled_ = false;
  closed_ = true;
  bool destroy = !frame_gone_;
  frame_gone_ = true;
  Waker awaiter = std::move(awaiter_);
  lock.unlock();
  if (destroy) destroy_frame();
  awaiter.reset();
  release();
}

void TaskCore::cancel_from_handle() {
  std::unique_lock lock(mutex_);
  handle_ = false;
  Waker awaiter = std::move(awaiter_);
  bool drop_stored = completed_;
  bool schedule_drop = false;
  if (!completed_ && !frame_gone_) {
    closed_ = true;
    // An idle task goes back to its executor once, so its frame is destroyed where it runs.
    if (!scheduled_ && !running_) {
      scheduled_ = true;
      schedule_drop = true;
    }
  }
  lock.unlock();
  awaiter.reset();
  if (drop_stored) drop_output();
  if (schedule_drop) {
    retain();
    schedule(Runnable(this));
  }
  release();
}

void TaskCore::detach_from_handle() {
  std::unique_lock lock(mutex_);
  handle_ = false;
  Waker awaiter = std::move(awaiter_);
  bool drop_stored = completed_;
  lock.unlock();
  awaiter.reset();
  if (drop_stored) drop_output();
  release();
}

bool TaskCore::is_completed() {
  std::lock_guard lock(mutex_);
  return completed_;
}

bool TaskCore::register_awaiter(Waker waker) {
  std::unique_lock lock(mutex_);
  if (completed_) return false;
  // A task whose frame was dropped unrun never completes: its awaiter stays pending and is not
  // kept alive by it.
  if (!frame_gone_) std::swap(awaiter_, waker);
  lock.unlock();
  return true;
}

void TaskCore::release() {
  if (refs_.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  std::unique_lock lock(mutex_);
  if (!frame_gone_) {
    // Nothing can wake or await it any more: let its executor destroy the frame.
    closed_ = true;
    scheduled_ = true;
    refs_.store(1, std::memory_order_relaxed);
    lock.unlock();
    schedule(Runnable(this));
    return;
  }
  lock.unlock();
  delete this;
}

void TaskCore::destroy_frame() {
  if (thread_bound_ && current_thread_id() != spawning_thread_) {
    vara::panic("local task dropped by a thread that didn't spawn it. Task spawned at " + location_.to_string());
  }
  root_.destroy();
}

}  // namespace scheduler
