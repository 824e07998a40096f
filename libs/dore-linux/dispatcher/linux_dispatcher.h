// The Linux dispatcher: the executors' one door to the operating system.
//
// - background work runs on an own thread pool (High, Normal, Low work priorities);
// - delayed work waits on a timer thread and then runs on the pool;
// - main-thread work goes into the weighted main-thread queue, and the main thread's event loop
//   is woken through its eventfd; only one wake-up is outstanding at a time, however many tasks
//   are queued;
// - realtime work gets a thread of its own at raised priority.
//
// `MainThreadRunner` is the main thread's side: the event loop calls it on each wake-up, and it
// runs queued tasks for at most 10 ms a turn, then lets the platform handle pending input and
// paints (the turn hook) and wakes the loop again to continue. Once the runner is gone, main-thread
// work is dropped.
//
// Ownership. The platform owns the dispatcher and its runner, alone. Schedulers, executors and
// the schedule functions of tasks refer to the dispatcher without owning it, so nothing on a
// pool thread ever ends it. The owner therefore keeps it until every task spawned through it is
// gone, and ends it on the main thread in this order:
//   1. drop what holds tasks: the App, whose globals hold the async runtime and its waiters;
//   2. call `shutdown()`: the timer thread and the pool are joined here, and their queued work
//      is dropped (which cancels it); work handed over later is dropped at once;
//   3. destroy the runner, then the dispatcher (its destructor calls `shutdown()` when step 2
//      was left out).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "dore-linux/dispatcher/event_loop.h"
#include "dore-linux/dispatcher/thread_pool.h"
#include "scheduler/dispatcher/platform_dispatcher.h"
#include "scheduler/main_queue/main_thread_queue.h"

namespace dore_linux {

class MainThreadRunner;

// The wake-up of the main thread, shared by the dispatcher (which posts) and the runner (which
// clears): the eventfd and the flag that says a wake-up is posted and not yet finished with.
struct MainThreadWake {
  explicit MainThreadWake(std::shared_ptr<Wakeup> wakeup) : wakeup(std::move(wakeup)) {}
  // Posts a wake-up; on failure clears the flag so that the next send posts again.
  vara::Result<void> post();

  std::shared_ptr<Wakeup> wakeup;
  std::atomic<bool> pending{false};
  std::atomic<std::uint64_t> posts{0};
};

class LinuxDispatcher final : public scheduler::PlatformDispatcher {
 public:
  // Made on the main thread, which it remembers; `loop` is the main thread's event loop, whose
  // wake handler becomes the returned runner's drain (for as long as the runner lives).
  struct Parts {
    std::unique_ptr<LinuxDispatcher> dispatcher;
    std::shared_ptr<MainThreadRunner> runner;
  };
  static Parts create(EventLoop& loop, std::size_t pool_threads = default_pool_threads());
  static std::size_t default_pool_threads();

  LinuxDispatcher(const LinuxDispatcher&) = delete;
  LinuxDispatcher& operator=(const LinuxDispatcher&) = delete;
  ~LinuxDispatcher() override;

  bool is_main_thread() override;
  void dispatch(scheduler::Runnable runnable, scheduler::Priority priority) override;
  void dispatch_on_main_thread(scheduler::Runnable runnable, scheduler::Priority priority) override;
  void dispatch_after(scheduler::Duration duration, scheduler::Runnable runnable) override;
  void spawn_realtime(scheduler::Runnable work) override;
  scheduler::Instant now() override { return std::chrono::steady_clock::now(); }

  // Joins the timer thread and the pool and drops their queued work (see Ownership above). Main
  // thread only; idempotent.
  void shutdown();
  // How many main-thread wake-ups were posted so far.
  std::uint64_t wake_posts() const { return wake_->posts.load(); }

 private:
  LinuxDispatcher(std::shared_ptr<MainThreadWake> wake, scheduler::MainThreadSender sender, std::size_t pool_threads);

  std::uint64_t main_thread_;
  std::shared_ptr<MainThreadWake> wake_;
  scheduler::MainThreadSender sender_;
  ThreadPool pool_;
  TimerThread timers_;
};

class MainThreadRunner {
 public:
  static constexpr std::chrono::milliseconds kBudget{10};

  // Made, used and destroyed on the main thread, whose sends go straight into its receiver.
  MainThreadRunner(std::shared_ptr<MainThreadWake> wake, scheduler::MainThreadReceiver receiver);

  // One turn of the main-thread drain.
  void drain();
  // Runs when a turn ends on its budget, before the turn is re-posted: the platform handles its
  // pending paints and input there.
  void set_turn_hook(std::function<void()> hook) { turn_hook_ = std::move(hook); }

 private:
  std::shared_ptr<MainThreadWake> wake_;
  scheduler::MainThreadReceiver receiver_;
  std::function<void()> turn_hook_;
};

}  // namespace dore_linux
