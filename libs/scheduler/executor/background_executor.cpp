/*
 * Sets up the pool executor and wraps the scheduler's timers in pool tasks.
 */
#include "scheduler/executor/background_executor.h"

namespace scheduler {

namespace {
Task<void> await_timer(Timer timer) { co_await timer; }
}  // namespace

// `state_` reads `scheduler_` after the parameter is moved from, so `scheduler_` must stay
// declared first.
BackgroundExecutor::BackgroundExecutor(std::shared_ptr<PlatformScheduler> scheduler)
    : scheduler_(std::move(scheduler)), state_(scheduler_->dispatcher()) {}

Task<void> BackgroundExecutor::timer(Duration duration, vara::SourceLocation at) const {
  if (duration == Duration::zero()) return Task<void>::ready();
  return spawn(await_timer(scheduler_->timer(duration, at)), at);
}

}  // namespace scheduler
