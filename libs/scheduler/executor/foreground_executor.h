// The executor of the main thread. Its tasks need not be thread-safe: each is bound to the thread
// that spawned it (the main thread) and stops the program when polled or dropped elsewhere. Every
// run goes through the dispatcher's main-thread queue with Medium priority, so main-thread tasks
// run in the order in which they were spawned or woken. Cloning shares the scheduler.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>

#include "scheduler/executor/platform_scheduler.h"
#include "scheduler/task/task.h"
#include "vara/source_location/source_location.h"

namespace scheduler {

class ForegroundExecutor {
 public:
  // Takes the next executor id from the scheduler (the first is 0).
  explicit ForegroundExecutor(std::shared_ptr<PlatformScheduler> scheduler);

  template <typename T>
  Task<T> spawn(Task<T> future, vara::SourceLocation at = vara::SourceLocation::current()) const {
    return spawn_scheduled(std::move(future), MainSchedule{&scheduler_->dispatcher()},
                           TaskOptions{at, true});
  }
  // Spawns `make()` in a coroutine that owns `make` (a lambda's captures stay alive).
  template <std::invocable F>
  auto spawn(F make, vara::SourceLocation at = vara::SourceLocation::current()) const {
    return spawn(call_owned(std::move(make)), at);
  }

  // Drives `future` on the calling thread for at most `timeout`; see PlatformScheduler::block_on.
  template <typename T>
  auto block_with_timeout(Duration timeout, Task<T> future,
                          vara::SourceLocation at = vara::SourceLocation::current()) const {
    return scheduler_->block_on(std::move(future), timeout, at);
  }
  template <typename T>
  auto block(Task<T> future, vara::SourceLocation at = vara::SourceLocation::current()) const {
    return scheduler_->block_on(std::move(future), std::nullopt, at);
  }

  std::uint16_t executor_id() const { return executor_id_; }
  const std::shared_ptr<PlatformScheduler>& scheduler() const { return scheduler_; }
  PlatformDispatcher& dispatcher() const { return scheduler_->dispatcher(); }

 private:
  // Goes to the dispatcher itself, which outlives every task, not through the scheduler, which
  // a woken task may outlive. Every foreground executor's work shares the one queue, so the
  // record keeps nothing of which executor spawned it.
  struct MainSchedule {
    PlatformDispatcher* dispatcher;
    void operator()(Runnable runnable) const { dispatcher->send_to_main_thread(std::move(runnable), Priority::Medium); }
  };

  std::shared_ptr<PlatformScheduler> scheduler_;
  std::uint16_t executor_id_;
};

}  // namespace scheduler
