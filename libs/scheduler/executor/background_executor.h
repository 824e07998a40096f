// The executor of the platform's thread pool. Its tasks must be thread-safe: they may run on any
// pool thread, one poll at a time. It also makes timers. Closing the executor makes the pool drop
// its not-yet-run work instead of running it. Copies share the scheduler and the closed flag.
#pragma once

#include <atomic>
#include <concepts>
#include <memory>

#include "scheduler/executor/platform_scheduler.h"
#include "scheduler/task/task.h"
#include "vara/source_location/source_location.h"

namespace scheduler {

class BackgroundExecutor {
 public:
  explicit BackgroundExecutor(std::shared_ptr<PlatformScheduler> scheduler);

  template <typename T>
  Task<T> spawn(Task<T> future, vara::SourceLocation at = vara::SourceLocation::current()) const {
    return spawn_with_priority(Priority::Medium, std::move(future), at);
  }
  template <std::invocable F>
  auto spawn(F make, vara::SourceLocation at = vara::SourceLocation::current()) const {
    return spawn(call_owned(std::move(make)), at);
  }
  template <typename T>
  Task<T> spawn_with_priority(Priority priority, Task<T> future,
                              vara::SourceLocation at = vara::SourceLocation::current()) const {
    return spawn_scheduled(std::move(future), PoolSchedule{state_.with_priority(priority)}, TaskOptions{at, false});
  }

  // Completes once `duration` has passed: a ready task for a zero duration, otherwise a pool task
  // awaiting the scheduler's Timer.
  Task<void> timer(Duration duration, vara::SourceLocation at = vara::SourceLocation::current()) const;

  // From now on the pool drops this executor's queued work instead of running it.
  void close() const { state_->close(); }

  const std::shared_ptr<PlatformScheduler>& scheduler() const { return scheduler_; }
  PlatformDispatcher& dispatcher() const { return scheduler_->dispatcher(); }
  Instant now() const { return scheduler_->clock(); }

 private:
  // One word: the executor's state with the priority in its reference.
  struct PoolSchedule {
    PoolExecutorState::Ref executor;
    void operator()(Runnable runnable) const {
      executor->dispatcher().dispatch(std::move(runnable), executor.priority());
    }
    bool closed() const { return executor->closed(); }
  };

  std::shared_ptr<PlatformScheduler> scheduler_;
  PoolExecutorState::Ref state_;
};

}  // namespace scheduler
