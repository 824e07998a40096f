#include "dore-linux/dispatcher/linux_dispatcher.h"

#include "scheduler/timings/task_timings.h"

#include <pthread.h>
#include <sched.h>

#include <thread>

#include "scheduler/task/thread_id.h"
#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace dore_linux {

namespace {
constexpr const char* kTarget = "dore_linux::dispatcher";

WorkPriority work_priority(scheduler::Priority priority) {
  switch (priority) {
    case scheduler::Priority::High: return WorkPriority::High;
    case scheduler::Priority::Medium: return WorkPriority::Normal;
    case scheduler::Priority::Low: return WorkPriority::Low;
    case scheduler::Priority::RealtimeAudio: break;
  }
  vara::panic("RealtimeAudio priority should use spawn_realtime, not dispatch");
}
}  // namespace

std::size_t LinuxDispatcher::default_pool_threads() {
  unsigned count = std::thread::hardware_concurrency();
  return count < 2 ? 2 : count;
}

LinuxDispatcher::Parts LinuxDispatcher::create(EventLoop& loop, std::size_t pool_threads) {
  auto [sender, receiver] = scheduler::make_main_thread_queue();
  auto wake = std::make_shared<MainThreadWake>(loop.wakeup());
  std::unique_ptr<LinuxDispatcher> dispatcher(new LinuxDispatcher(wake, sender, pool_threads));
  auto runner = std::make_shared<MainThreadRunner>(wake, receiver);
  // A wake-up that arrives after the runner went finds nothing to drain.
  loop.set_wake_handler([weak = std::weak_ptr<MainThreadRunner>(runner)] {
    if (auto runner = weak.lock()) runner->drain();
  });
  return Parts{std::move(dispatcher), std::move(runner)};
}

LinuxDispatcher::LinuxDispatcher(std::shared_ptr<MainThreadWake> wake, scheduler::MainThreadSender sender,
                                 std::size_t pool_threads)
    : main_thread_(scheduler::current_thread_id()),
      wake_(std::move(wake)),
      sender_(std::move(sender)),
      pool_(pool_threads),
      timers_(pool_) {
  // The main thread's own sends while a drain is pending need nothing but the push.
  set_main_thread_sender(&sender_, &wake_->pending);
}

LinuxDispatcher::~LinuxDispatcher() { shutdown(); }

void LinuxDispatcher::shutdown() {
  // A pool thread cannot join its own pool; see Ownership in the header.
  if (!is_main_thread()) vara::panic("the dispatcher must be shut down on the main thread");
  // Timers first: they hand their work to the pool.
  timers_.stop();
  pool_.stop();
}

bool LinuxDispatcher::is_main_thread() { return scheduler::current_thread_id() == main_thread_; }

void LinuxDispatcher::dispatch(scheduler::Runnable runnable, scheduler::Priority priority) {
  pool_.submit(std::move(runnable), work_priority(priority));
}

void LinuxDispatcher::dispatch_on_main_thread(scheduler::Runnable runnable, scheduler::Priority priority) {
  // With the runner gone the sender drops the runnable.
  if (!sender_.send(std::move(runnable), priority)) return;
  if (wake_->pending.exchange(true)) return;  // a drain is pending and will see it
  if (auto posted = wake_->post(); !posted) {
    xlog::write(xlog::Level::Error, kTarget, posted.error().chain(), vara::SourceLocation::current());
  }
}

vara::Result<void> MainThreadWake::post() {
  posts.fetch_add(1);
  auto posted = wakeup->wake();
  if (!posted) pending.store(false);
  return posted;
}

void LinuxDispatcher::dispatch_after(scheduler::Duration duration, scheduler::Runnable runnable) {
  timers_.submit_after(duration, std::move(runnable));
}

void LinuxDispatcher::spawn_realtime(scheduler::Runnable work) {
  std::thread([work = std::move(work)]() mutable {
    sched_param param{};
    param.sched_priority = sched_get_priority_max(SCHED_FIFO);
    if (int error = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param); error != 0) {
      XLOG_ERROR(kTarget, "{}", vara::Error::from_errno("thread priority", error));
    }
    std::move(work).run();
  }).detach();
}

MainThreadRunner::MainThreadRunner(std::shared_ptr<MainThreadWake> wake, scheduler::MainThreadReceiver receiver)
    : wake_(std::move(wake)), receiver_(std::move(receiver)) {
  // The main thread queues much of its own work; its sends skip the queue's lock.
  receiver_.take_sends_of_this_thread();
}

void MainThreadRunner::drain() {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    if (std::chrono::steady_clock::now() - start >= kBudget) {
      XLOG_DEBUG(kTarget, "foreground task timeout reached");
      if (turn_hook_) turn_hook_();
      // The wake flag stays set while the re-posted turn is pending.
      (void)wake_->post();
      return;
    }
    scheduler::MainThreadPop pop = receiver_.pop();
    if (!pop.runnable) {
      // Look once more after clearing the flag: a task sent in between would find it still set.
      wake_->pending.store(false);
      pop = receiver_.pop();
      if (!pop.runnable) return;
      wake_->pending.store(true);
    }
    scheduler::TimedRun timed(pop.runnable.location());
    std::move(pop.runnable).run();
  }
}

}  // namespace dore_linux
