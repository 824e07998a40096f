// The one place where the executors hand work to the platform. A dispatcher runs main-thread
// work from the main loop, pool work on pool threads, delayed work after its duration, and
// realtime work on a dedicated thread. Every operation may be called from any thread.
//
// Dropping a runnable instead of running it cancels its task; a dispatcher that can no longer
// run work (its main loop is gone) drops what it is given.
#pragma once

#include <atomic>
#include <chrono>

#include "scheduler/dispatcher/priority.h"
#include "scheduler/main_queue/main_thread_queue.h"
#include "scheduler/task/runnable.h"
#include "scheduler/timings/task_timings.h"

namespace scheduler {

using Instant = std::chrono::steady_clock::time_point;
using Duration = std::chrono::nanoseconds;

// Implemented by dispatchers that run everything on the calling thread under a virtual clock
// (tests). block_on drives such a dispatcher instead of parking the thread.
class DeterministicDriver {
 public:
  // Runs one queued runnable; false when nothing is queued.
  virtual bool tick() = 0;
  // Moves the clock to the earliest timer due no later than `limit` (no limit when absent) and
  // queues it; false when there is none.
  virtual bool advance_to_next_timer(const Instant* limit) = 0;
  // Moves the clock forward to `instant` without running anything.
  virtual void advance_clock_to(Instant instant) = 0;

 protected:
  ~DeterministicDriver() = default;
};

class PlatformDispatcher {
 public:
  virtual ~PlatformDispatcher() = default;

  // True exactly on the main thread.
  virtual bool is_main_thread() = 0;
  // Runs the runnable on a pool thread. `RealtimeAudio` is a broken invariant.
  virtual void dispatch(Runnable runnable, Priority priority) = 0;
  // Queues the runnable for the main thread. `RealtimeAudio` is a broken invariant.
  virtual void dispatch_on_main_thread(Runnable runnable, Priority priority) = 0;
  // Runs the runnable on a pool thread once `duration` has passed.
  virtual void dispatch_after(Duration duration, Runnable runnable) = 0;
  // Runs the work on a new thread of its own at raised priority.
  virtual void spawn_realtime(Runnable work) = 0;
  // The current monotonic instant.
  virtual Instant now() = 0;
  // What the threads that ran tasks were busy with (see task_timings.h).
  virtual std::vector<ThreadTaskTimings> all_task_timings() { return scheduler::all_task_timings(); }
  virtual ThreadTaskTimings current_thread_task_timings() { return scheduler::current_thread_task_timings(); }
  // The deterministic driver behind this dispatcher; none for a real platform.
  virtual DeterministicDriver* as_deterministic() { return nullptr; }

  // dispatch_on_main_thread, the executors' way: a send of the main thread's own that goes
  // straight into its receiver and needs no wake-up is made here, without a virtual call.
  void send_to_main_thread(Runnable&& runnable, Priority priority) {
    if (main_queue_ != nullptr &&
        (main_drain_pending_ == nullptr || main_drain_pending_->load(std::memory_order_relaxed)) &&
        MainThreadSender::try_send_bound(*main_queue_, runnable, priority)) {
      return;
    }
    dispatch_on_main_thread(std::move(runnable), priority);
  }

 protected:
  // For a dispatcher whose dispatch_on_main_thread sends through `sender` and then wakes the main
  // thread unless `drain_pending` is set (null: it wakes nothing): the main thread's sends then
  // skip the virtual call when the receiver takes them directly and a drain is pending, since
  // that drain runs on the same thread and finds them. Both outlive every send.
  void set_main_thread_sender(MainThreadSender* sender, const std::atomic<bool>* drain_pending) {
    main_queue_ = &sender->queue_state();
    main_drain_pending_ = drain_pending;
  }

 private:
  // The sender's queue, which the sender keeps alive: a send reaches it without going through the
  // sender.
  detail::MainThreadQueueState* main_queue_ = nullptr;
  const std::atomic<bool>* main_drain_pending_ = nullptr;
};

}  // namespace scheduler
