#include "scheduler/executor/platform_scheduler.h"

namespace scheduler {

namespace {
// The timer's task owns the sending side; it is cancelled at creation, so when the dispatcher
// runs it after the duration its frame is destroyed unpolled and the signal fires.
Task<void> hold_until_dropped(SignalSender sender) {
  (void)sender;
  co_return;
}

struct DelayedSchedule {
  PlatformDispatcher* dispatcher;
  Duration duration;
  void operator()(Runnable runnable) const { dispatcher->dispatch_after(duration, std::move(runnable)); }
};
}  // namespace

void PlatformScheduler::schedule_pool(Runnable runnable, Priority priority) {
  dispatcher_->dispatch(std::move(runnable), priority);
}

void PlatformScheduler::spawn_realtime(Runnable work) { dispatcher_->spawn_realtime(std::move(work)); }

Timer PlatformScheduler::timer(Duration duration, vara::SourceLocation at) {
  auto [sender, receiver] = make_signal();
  Task<void> task = spawn_scheduled(hold_until_dropped(std::move(sender)), DelayedSchedule{dispatcher_, duration},
                                    TaskOptions{at, false});
  (void)task;  // dropped at once: cancelled while queued
  return receiver;
}

namespace detail {

std::optional<Runnable> wait_block_on(PlatformDispatcher& dispatcher, BlockOnSlot& slot,
                                      const std::optional<Instant>& deadline) {
  if (DeterministicDriver* driver = dispatcher.as_deterministic()) {
    for (;;) {
      if (auto runnable = slot.take()) return runnable;
      if (driver->tick()) continue;
      const Instant* limit = deadline ? &*deadline : nullptr;
      if (driver->advance_to_next_timer(limit)) continue;
      if (!deadline) vara::panic("block_on: parked with nothing left to run");
      driver->advance_clock_to(*deadline);
      return slot.take();
    }
  }
  std::unique_lock lock(slot.mutex);
  if (deadline) {
    // The real dispatchers' clock is the steady clock.
    slot.condition.wait_until(lock, *deadline, [&] { return slot.runnable.has_value(); });
  } else {
    slot.condition.wait(lock, [&] { return slot.runnable.has_value(); });
  }
  return std::exchange(slot.runnable, std::nullopt);
}

}  // namespace detail
}  // namespace scheduler
