// The async runtime for network and database work: worker threads (five by default) that run
// scheduler::Task coroutines, a driver thread for timers and socket readiness (io_driver.h), and
// a pool of threads for blocking calls such as file I/O (blocking_pool.h).
//
// `spawn` schedules a future at once and answers a JoinHandle (await it for the output, or a
// JoinError when the task was aborted) from which AbortHandles can be taken. Dropping a
// JoinHandle detaches the task; aborting drops the future at its next turn, or unpolled when it
// has not started.
//
// Shutdown (the destructor) stops the workers after their current poll, then drops every future
// still pending without completing it. A join handle of such a future stays pending: it is never
// woken with an error, so a waiter cannot mistake the runtime's end for a failed task.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "scheduler/task/counted_hold.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"
#include "vara/source_location/source_location.h"
#include "xruntime/blocking/blocking_pool.h"
#include "xruntime/runtime/io_driver.h"

namespace xruntime {

using scheduler::Task;

struct JoinError {
  enum class Kind { Cancelled };
  Kind kind = Kind::Cancelled;
  std::string describe() const { return "task was cancelled"; }
};

template <typename T>
using JoinResult = tl::expected<scheduler::Stored<T>, JoinError>;

namespace detail {
// What shutdown needs of a spawned task: drop its future without completing it; and what a test
// waiting for its work needs: whether a join handle still has an output to take.
struct Droppable {
  virtual ~Droppable() = default;
  virtual void drop_for_shutdown() = 0;
  virtual bool awaited() = 0;
};

template <typename T>
struct JoinState final : Droppable {
  std::mutex mutex;
  Task<T> task;
  bool aborted = false;
  // The runtime ended before the task did: its join handle stays pending for good.
  bool shut_down = false;
  bool join_handle = true;
  int abort_handles = 0;
  scheduler::Waker joiner;

  void abort() {
    Task<T> cancelled;
    scheduler::Waker joiner_to_wake;
    {
      std::lock_guard lock(mutex);
      if (task.is_empty() || task.is_ready()) return;  // finished (or detached): no effect
      aborted = true;
      cancelled = std::move(task);
      joiner_to_wake = std::move(joiner);
    }
    joiner_to_wake.wake();
  }
  // The runtime's end: the future is dropped, the joiner is neither woken nor told of a failure,
  // and not kept either (it stays pending, and goes once nothing else holds it).
  void drop_for_shutdown() override {
    Task<T> dropped;
    scheduler::Waker released;
    std::lock_guard lock(mutex);
    if (task.is_empty() || task.is_ready()) return;
    dropped = std::move(task);
    released = std::move(joiner);
    shut_down = true;
  }
  // Running, or finished with its output not yet taken, while a join handle waits for it.
  bool awaited() override {
    std::lock_guard lock(mutex);
    return join_handle && !aborted && !shut_down && !task.is_empty();
  }
  // Without a join handle and abort handles nobody can reach the task: let it run to its end.
  void detach_if_unreachable_locked(Task<T>& out) {
    if (!join_handle && abort_handles == 0) out = std::move(task);
  }
};
}  // namespace detail

template <typename T>
class AbortHandle {
 public:
  explicit AbortHandle(std::shared_ptr<detail::JoinState<T>> state) : state_(std::move(state)) {
    std::lock_guard lock(state_->mutex);
    ++state_->abort_handles;
  }
  AbortHandle(const AbortHandle& other) : AbortHandle(other.state_) {}
  AbortHandle& operator=(const AbortHandle&) = delete;
  ~AbortHandle() {
    Task<T> detached;
    {
      std::lock_guard lock(state_->mutex);
      --state_->abort_handles;
      state_->detach_if_unreachable_locked(detached);
    }
    std::move(detached).detach();
  }
  // Asks the runtime to drop the future; no effect once it has finished.
  void abort() const { state_->abort(); }

 private:
  std::shared_ptr<detail::JoinState<T>> state_;
};

template <typename T>
class [[nodiscard]] JoinHandle {
 public:
  explicit JoinHandle(std::shared_ptr<detail::JoinState<T>> state) : state_(std::move(state)) {}
  JoinHandle(JoinHandle&&) noexcept = default;
  JoinHandle& operator=(JoinHandle&&) = delete;
  ~JoinHandle() {
    if (!state_) return;
    Task<T> detached;
    {
      std::lock_guard lock(state_->mutex);
      state_->join_handle = false;
      state_->joiner.reset();
      state_->detach_if_unreachable_locked(detached);
    }
    std::move(detached).detach();
  }

  AbortHandle<T> abort_handle() const { return AbortHandle<T>(state_); }
  void abort() const { state_->abort(); }
  bool is_finished() const {
    std::lock_guard lock(state_->mutex);
    return state_->aborted || state_->task.is_ready();
  }

  bool poll_ready() { return is_finished(); }
  bool poll_suspend(scheduler::Waker waker) {
    std::lock_guard lock(state_->mutex);
    if (state_->aborted) return false;
    // Nothing will complete the task: pending without keeping the waker.
    if (state_->shut_down) return true;
    state_->joiner = waker;
    return state_->task.wake_when_ready(std::move(waker));
  }
  JoinResult<T> poll_resume() {
    std::lock_guard lock(state_->mutex);
    if (state_->aborted) return tl::unexpected(JoinError{JoinError::Kind::Cancelled});
    return std::move(state_->task).take_ready();
  }

 private:
  std::shared_ptr<detail::JoinState<T>> state_;
};

class Runtime;

// Completes once its deadline has passed; awaitable from a runtime task.
class Sleep {
 public:
  Sleep(IoDriver& driver, Clock::time_point deadline) : driver_(&driver), deadline_(deadline) {}
  Sleep(Sleep&& other) noexcept
      : driver_(other.driver_), deadline_(other.deadline_), timer_(std::exchange(other.timer_, 0)) {}
  Sleep& operator=(Sleep&&) = delete;
  ~Sleep() {
    if (timer_) driver_->cancel_timer(timer_);
  }
  bool poll_ready() const { return Clock::now() >= deadline_; }
  bool poll_suspend(scheduler::Waker waker) {
    if (poll_ready()) return false;
    if (timer_) driver_->cancel_timer(timer_);
    timer_ = driver_->add_timer(deadline_, std::move(waker));
    return true;
  }
  void poll_resume() { timer_ = 0; }

 private:
  IoDriver* driver_;
  Clock::time_point deadline_;
  std::uint64_t timer_ = 0;
};

class Runtime {
 public:
  struct Options {
    std::size_t worker_threads = 5;
  };

  static vara::Result<std::unique_ptr<Runtime>> create(Options options);
  static vara::Result<std::unique_ptr<Runtime>> create() { return create(Options{}); }
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  template <typename T>
  JoinHandle<T> spawn(Task<T> future, vara::SourceLocation at = vara::SourceLocation::current()) {
    auto state = std::make_shared<detail::JoinState<T>>();
    // Registered before the task can run, so that shutdown finds every task.
    track(state);
    std::lock_guard lock(state->mutex);
    state->task = scheduler::spawn_scheduled(std::move(future), Schedule{queue_}, scheduler::TaskOptions{at, false});
    return JoinHandle<T>(state);
  }
  template <std::invocable F>
  auto spawn(F make, vara::SourceLocation at = vara::SourceLocation::current()) {
    return spawn(scheduler::call_owned(std::move(make)), at);
  }

  Sleep sleep(std::chrono::nanoseconds duration) { return Sleep(*driver_, Clock::now() + duration); }
  IoDriver& io() { return *driver_; }
  // Where the runtime's tasks make their blocking calls.
  BlockingPool& blocking() { return blocking_; }

  // Stops the workers and the driver and drops the pending futures (see above). Idempotent.
  void shutdown();

  // Whether some join handle still waits for its task: the task runs, or its output is not taken
  // yet. Tests wait on it for the work they started to come back.
  bool has_awaited_tasks();

 private:
  struct Queue {
    std::mutex mutex;
    std::condition_variable condition;
    std::deque<scheduler::Runnable> runnables;
    bool stopping = false;
    // The runtime's hold and each task's; the queue goes with the last.
    std::atomic<std::uint32_t> holds{1};
  };
  // The runtime holds the queue first, each task once more (one word, so that a task's schedule
  // function is kept in its record), and the queue goes with the last.
  using QueueRef = scheduler::CountedHold<Queue>;
  struct Schedule {
    QueueRef queue;
    void operator()(scheduler::Runnable runnable) const;
  };

  Runtime(Options options, std::unique_ptr<IoDriver> driver);
  void work();
  void track(std::weak_ptr<detail::Droppable> task);

  QueueRef queue_;
  std::unique_ptr<IoDriver> driver_;
  BlockingPool blocking_;
  std::vector<std::thread> workers_;
  std::mutex tracked_mutex_;
  std::vector<std::weak_ptr<detail::Droppable>> tracked_;
  std::size_t compact_at_ = 64;
};

}  // namespace xruntime
