// The scheduler between the executors and the platform dispatcher: it turns each scheduling
// request into the right dispatcher call with a priority, reads the dispatcher's clock, makes
// timers, hands out foreground executor ids and drives a task on the calling thread (block_on).
//
// The scheduler refers to its dispatcher without owning it, and so do the schedule functions of
// tasks: the platform that owns the dispatcher outlives every task spawned through it, so no
// task, wherever it ends, ever ends the dispatcher or its threads. What else a task's schedule
// function needs it holds a share of (a background executor's closed flag), so a task may
// outlive its executor and the scheduler.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

#include "scheduler/dispatcher/platform_dispatcher.h"
#include "scheduler/task/task.h"
#include "scheduler/timer/signal.h"
#include "vara/panic/panic.h"

namespace scheduler {

// Completes once its duration has passed. Awaitable from a Task.
using Timer = SignalReceiver;

// What the tasks of one background executor share: the dispatcher they are queued on and the
// executor's closed flag. The executor and each of its tasks hold a counted reference to it.
class PoolExecutorState {
 public:
  // The first reference; the state goes with the last. A reference also carries a priority, in
  // the low bits of the state's address, so that a task's schedule function is one word.
  class Ref {
   public:
    Ref() = default;
    explicit Ref(PlatformDispatcher& dispatcher)
        : word_(reinterpret_cast<std::uintptr_t>(new PoolExecutorState(dispatcher))) {}
    Ref(const Ref& other) noexcept : word_(other.word_) {
      if (word_ != 0) state()->refs_.fetch_add(1, std::memory_order_relaxed);
    }
    Ref(Ref&& other) noexcept : word_(std::exchange(other.word_, 0)) {}
    Ref& operator=(Ref other) noexcept {
      std::swap(word_, other.word_);
      return *this;
    }
    ~Ref() {
      if (word_ != 0 && state()->refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete state();
    }
    PoolExecutorState* operator->() const { return state(); }

    // A new reference to the same state, carrying `priority`.
    Ref with_priority(Priority priority) const {
      Ref ref(*this);
      ref.word_ = (ref.word_ & ~kPriorityBits) | static_cast<std::uintptr_t>(priority);
      return ref;
    }
    // The priority given by with_priority.
    Priority priority() const { return static_cast<Priority>(word_ & kPriorityBits); }

   private:
    static constexpr std::uintptr_t kPriorityBits = 3;
    PoolExecutorState* state() const { return reinterpret_cast<PoolExecutorState*>(word_ & ~kPriorityBits); }

    std::uintptr_t word_ = 0;
  };

  PlatformDispatcher& dispatcher() const { return *dispatcher_; }
  bool closed() const { return closed_.load(std::memory_order_acquire); }
  void close() { closed_.store(true, std::memory_order_release); }

 private:
  explicit PoolExecutorState(PlatformDispatcher& dispatcher) : dispatcher_(&dispatcher) {}

  PlatformDispatcher* dispatcher_;
  std::atomic<bool> closed_{false};
  std::atomic<std::uint32_t> refs_{1};
};
static_assert(alignof(PoolExecutorState) > static_cast<std::size_t>(Priority::Low),
              "a state's address leaves the bits of a priority free");

class PlatformScheduler {
 public:
  explicit PlatformScheduler(PlatformDispatcher& dispatcher) : dispatcher_(&dispatcher) {}

  // dispatch_on_main_thread with Medium.
  void schedule_main(std::uint16_t /*executor_id*/, Runnable runnable) {
    dispatcher_->send_to_main_thread(std::move(runnable), Priority::Medium);
  }
  void schedule_pool(Runnable runnable, Priority priority);
  void schedule_pool_default(Runnable runnable) { schedule_pool(std::move(runnable), Priority::Medium); }
  void spawn_realtime(Runnable work);
  Timer timer(Duration duration, vara::SourceLocation at = vara::SourceLocation::current());
  Instant clock() const { return dispatcher_->now(); }

  // Runs `future` on the calling thread until it completes or `timeout` passes. Answers the
  // output (for Task<void>: true) when it completed; on timeout the future is dropped and none
  // (false) answered. Under a deterministic dispatcher the queued work and the timers are run
  // on this thread in place of parking it.
  template <typename T>
  auto block_on(Task<T> future, std::optional<Duration> timeout = std::nullopt,
                vara::SourceLocation at = vara::SourceLocation::current())
      -> std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>;

  std::uint16_t next_executor_id() { return next_executor_id_.fetch_add(1, std::memory_order_relaxed); }
  PlatformDispatcher& dispatcher() const { return *dispatcher_; }

 private:
  PlatformDispatcher* dispatcher_;
  std::atomic<std::uint16_t> next_executor_id_{0};
};

namespace detail {

// Where the task driven by block_on puts its runnable when it is woken.
struct BlockOnSlot {
  std::mutex mutex;
  std::condition_variable condition;
  std::optional<Runnable> runnable;

  std::optional<Runnable> take() {
    std::lock_guard lock(mutex);
    return std::exchange(runnable, std::nullopt);
  }
};

struct BlockOnSchedule {
  std::shared_ptr<BlockOnSlot> slot;
  void operator()(Runnable runnable) const {
    {
      std::lock_guard lock(slot->mutex);
      slot->runnable.emplace(std::move(runnable));
    }
    slot->condition.notify_one();
  }
};

// Waits for the next runnable of the blocked task; none when the deadline passed first.
std::optional<Runnable> wait_block_on(PlatformDispatcher& dispatcher, BlockOnSlot& slot,
                                      const std::optional<Instant>& deadline);

}  // namespace detail

template <typename T>
auto PlatformScheduler::block_on(Task<T> future, std::optional<Duration> timeout, vara::SourceLocation at)
    -> std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> {
  std::optional<Instant> deadline;
  if (timeout) {
    Instant now = dispatcher_->now();
    // A deadline that cannot be represented counts as none.
    if (*timeout <= Instant::max() - now) deadline = now + *timeout;
  }
  auto slot = std::make_shared<detail::BlockOnSlot>();
  Task<T> task = spawn_scheduled(std::move(future), detail::BlockOnSchedule{slot}, TaskOptions{at, false});
  while (!task.is_ready()) {
    std::optional<Runnable> runnable = detail::wait_block_on(*dispatcher_, *slot, deadline);
    if (!runnable) break;
    std::move(*runnable).run();
  }
  if (!task.is_ready()) {
    task = Task<T>();  // cancels: the task's frame is destroyed here, by its last run
    if (auto last = slot->take()) std::move(*last).run();
    if constexpr (std::is_void_v<T>) {
      return false;
    } else {
      return std::nullopt;
    }
  }
  Stored<T> value = std::move(task).take_ready();
  if constexpr (std::is_void_v<T>) {
    return true;
  } else {
    return std::optional<T>(std::move(value));
  }
}

}  // namespace scheduler
