#include "scheduler/task/task_core.h"

#include <string>
#include <utility>

#include "scheduler/task/thread_id.h"
#include "vara/panic/panic.h"

namespace scheduler {

namespace detail {
void panic_output_taken() { vara::panic("Task polled after its output was taken"); }
void panic_frame_layout() { vara::panic("a coroutine frame does not start where its allocation does"); }
void panic_never_spawned() { vara::panic("a task that was never spawned was scheduled"); }
}  // namespace detail

void TaskCore::panic_wrong_thread(const char* what) const {
  vara::panic(std::string("local task ") + what + " by a thread that didn't spawn it. Task spawned at " +
              location().to_string());
}

void TaskCore::panic_too_many_references() { vara::panic("a task holds more references than its state word counts"); }

void TaskCore::lock_awaiter() {
  while (state_.fetch_or(kAwaiterLock, std::memory_order_acquire) & kAwaiterLock) {
    while (state_.load(std::memory_order_relaxed) & kAwaiterLock) {}
  }
}

Waker TaskCore::take_awaiter() {
  if (!(state_.load(std::memory_order_acquire) & kAwaiter)) return {};
  lock_awaiter();
  state_.fetch_and(~kAwaiter, std::memory_order_relaxed);
  Waker awaiter = std::move(awaiter_);
  unlock_awaiter();
  return awaiter;
}

bool TaskCore::register_awaiter(Waker waker) {
  lock_awaiter();
  std::uint32_t state = state_.load(std::memory_order_acquire);
  for (;;) {
    if (state & kCompleted) {
      unlock_awaiter();
      return false;
    }
    // A task whose frame was dropped unrun never completes: its awaiter stays pending and is not
    // kept alive by it.
    if (state & kFrameGone) {
      unlock_awaiter();
      return true;
    }
    // The flag goes on in the same word as the completion, so a completion either sees it (and
    // takes the awaiter) or comes first (and this answers false).
    if (state_.compare_exchange_weak(state, state | kAwaiter, std::memory_order_acq_rel)) break;
  }
  std::swap(awaiter_, waker);
  unlock_awaiter();
  return true;
}

void TaskCore::wake() {
  std::uint32_t state = state_.load(std::memory_order_acquire);
  for (;;) {
    if (state & (kCompleted | kClosed)) return;
    if (state & kScheduled) {
      // Queued or running: the poll that reads the flag next (the queued one as it starts, the
      // running one as it ends) answers the wake. Writing the word even when the flag is set
      // orders what the waker wrote before the wake ahead of that read.
      if (state_.compare_exchange_weak(state, state | kWoken, std::memory_order_acq_rel)) return;
      continue;
    }
    if (state_.compare_exchange_weak(state, (state | kScheduled) + kRef, std::memory_order_acq_rel)) {
      schedule(Runnable(this));
      return;
    }
  }
}

void TaskCore::release() {
  const std::uint32_t state = state_.fetch_sub(kRef, std::memory_order_acq_rel) - kRef;
  if (unreferenced(state)) {
    on_unreferenced(state);
  } else if ((state & ~kFlags) == 0 && (state & (kHandle | kScheduled | kCompleted | kClosed)) == kHandle) {
    // Suspended with only its handle left: nothing can wake it, so it never completes, and
    // whatever awaits it is not kept alive by it. Without this, a detached task awaiting this one
    // would hold its handle while this one holds its waker, and neither would ever go.
    take_awaiter().reset();
  }
}

void TaskCore::on_unreferenced(std::uint32_t state) {
  if (state & kFrameGone) {
    free_record();
    return;
  }
  // Nothing can wake or await it any more: let its executor destroy the frame. Nobody else holds
  // the record now, so the word is ours to set.
  state_.store(state | kClosed | kScheduled | kRef, std::memory_order_release);
  schedule(Runnable(this));
}

void TaskCore::destroy_frame() {
  check_thread("dropped");
  root().destroy();
  state_.fetch_or(kFrameGone, std::memory_order_acq_rel);
}

bool TaskCore::start_after_wake_or_cancel(std::uint32_t state) {
  while (state & (kClosed | kWoken)) {
    if (state & kClosed) {
      // Cancelled while queued: the frame goes without being resumed.
      if (!state_.compare_exchange_weak(state, state & ~(kScheduled | kWoken), std::memory_order_acq_rel)) continue;
      if (!(state & kFrameGone)) destroy_frame();
      take_awaiter().reset();
      release();
      return false;
    }
    // Woken while queued: this poll answers those wakes.
    if (state_.compare_exchange_weak(state, state & ~kWoken, std::memory_order_acq_rel)) break;
  }
  return true;
}

void TaskCore::poll() {
  // The word keeps kScheduled through the poll, so a run starts without writing it unless a wake
  // or a cancellation came while it was queued.
  std::uint32_t state = state_.load(std::memory_order_acquire);
  if ((state & (kClosed | kWoken)) != 0 && !start_after_wake_or_cancel(state)) return;

  check_thread("polled");
  // A poll may run other tasks' polls inside it (block_on under a deterministic dispatcher).
  TaskCore* const outer = std::exchange(current_, this);
  resume_point_.resume();
  current_ = outer;

  if (!root_ended()) {
    after_suspended_poll();
    return;
  }
  // The root coroutine ended (see end_root): the output is in the slot and the frame is gone.
  // With a handle and no awaiter nothing below touches the record, which the handle keeps: this
  // runnable's reference goes in the same transition.
  state = state_.load(std::memory_order_acquire);
  while ((state & (kHandle | kAwaiter)) == kHandle) {
    const std::uint32_t done = ((state & ~(kScheduled | kWoken)) | kCompleted | kFrameGone) - kRef;
    if (state_.compare_exchange_weak(state, done, std::memory_order_acq_rel)) return;
  }
  complete_for_others(state);
}

void TaskCore::complete_for_others(std::uint32_t state) {
  // An awaiter to wake, or no handle: the output is dropped.
  std::uint32_t done;
  do {
    done = (state & ~(kScheduled | kWoken)) | kCompleted | kFrameGone;
    if (!(state & kHandle)) done |= kClosed;
  } while (!state_.compare_exchange_weak(state, done, std::memory_order_acq_rel));
  if (!(state & kHandle)) drop_output();
  take_awaiter().wake();
  release();
}

void TaskCore::after_suspended_poll() {
  std::uint32_t state = state_.load(std::memory_order_acquire);
  for (;;) {
    if (state & kClosed) {
      // Cancelled during the poll: the frame goes after it.
      if (!state_.compare_exchange_weak(state, state & ~(kScheduled | kWoken), std::memory_order_acq_rel)) continue;
      destroy_frame();
      take_awaiter().reset();
      release();
      return;
    }
    if (state & kWoken) {
      // Woken during the poll: queued again, with this runnable's reference.
      if (!state_.compare_exchange_weak(state, state & ~kWoken, std::memory_order_acq_rel)) continue;
      schedule(Runnable(this));
      return;
    }
    // Idle until the next wake; this runnable's reference goes in the same transition.
    const std::uint32_t idle = (state & ~kScheduled) - kRef;
    if (state_.compare_exchange_weak(state, idle, std::memory_order_acq_rel)) {
      if (unreferenced(idle)) {
        on_unreferenced(idle);
      } else if ((idle & ~kFlags) == 0 && (idle & (kCompleted | kClosed)) == 0) {
        // Only its handle is left (see release).
        take_awaiter().reset();
      }
      return;
    }
  }
}

void TaskCore::drop() {
  // The runnable is dropped unrun (its dispatcher has stopped, or its executor closed): the task
  // is cancelled.
  std::uint32_t state = state_.load(std::memory_order_acquire);
  while (!state_.compare_exchange_weak(state, (state | kClosed) & ~(kScheduled | kWoken), std::memory_order_acq_rel)) {}
  if (!(state & kFrameGone)) destroy_frame();
  take_awaiter().reset();
  release();
}

// The handle's side touches the record only while its kHandle flag keeps the record alive: once
// the flag is cleared, a runnable on another thread may release the last reference and free it.
void TaskCore::cancel_from_handle() {
  take_awaiter().reset();
  std::uint32_t state = state_.load(std::memory_order_acquire);
  std::uint32_t next;
  bool schedule_drop;
  do {
    // A completed output belongs to the handle; the run side never touches it again.
    if ((state & kCompleted) && !(state & kClosed)) drop_output();
    next = (state | kClosed) & ~kHandle;
    // An idle task goes back to its executor once, so its frame is destroyed where it runs.
    schedule_drop = !(state & (kCompleted | kClosed | kScheduled));
    if (schedule_drop) next = (next | kScheduled) + kRef;
  } while (!state_.compare_exchange_weak(state, next, std::memory_order_acq_rel));
  if (schedule_drop) {
    // The reference added above keeps the record for its runnable.
    schedule(Runnable(this));
  } else if (unreferenced(next)) {
    on_unreferenced(next);
  }
}

void TaskCore::detach_from_handle() {
  take_awaiter().reset();
  std::uint32_t state = state_.load(std::memory_order_acquire);
  std::uint32_t next;
  do {
    next = state & ~kHandle;
    if ((state & kCompleted) && !(state & kClosed)) {
      drop_output();
      next |= kClosed;
    }
  } while (!state_.compare_exchange_weak(state, next, std::memory_order_acq_rel));
  if (unreferenced(next)) on_unreferenced(next);
}

void TaskCore::take_output_and_end_handle() {
  take_awaiter().reset();
  std::uint32_t state = state_.load(std::memory_order_acquire);
  std::uint32_t next;
  do {
    next = (state | kClosed) & ~kHandle;
  } while (!state_.compare_exchange_weak(state, next, std::memory_order_acq_rel));
  if (unreferenced(next)) on_unreferenced(next);
}

}  // namespace scheduler
