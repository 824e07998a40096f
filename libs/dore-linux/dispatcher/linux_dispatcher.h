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

class LinuxDispatcher final : public scheduler::PlatformDispatcher {
 public:
  // Made on the main thread, which it remembers; `loop` is the main thread's event loop, whose
  // wake handler becomes the returned runner's drain.
  struct Parts {
    std::shared_ptr<LinuxDispatcher> dispatcher;
    std::unique_ptr<MainThreadRunner> runner;
  };
  static Parts create(EventLoop& loop, std::size_t pool_threads = default_pool_threads());
  static std::size_t default_pool_threads();

  ~LinuxDispatcher() override;

  bool is_main_thread() override;
  void dispatch(scheduler::Runnable runnable, scheduler::Priority priority) override;
  void dispatch_on_main_thread(scheduler::Runnable runnable, scheduler::Priority priority) override;
  void dispatch_after(scheduler::Duration duration, scheduler::Runnable runnable) override;
  void spawn_realtime(scheduler::Runnable work) override;
  scheduler::Instant now() override { return std::chrono::steady_clock::now(); }

  // Stops the pool and the timer thread; their queued work is dropped.
  void shutdown();
  // How many main-thread wake-ups were posted so far.
  std::uint64_t wake_posts() const { return wake_posts_.load(); }

 private:
  friend class MainThreadRunner;
  LinuxDispatcher(std::shared_ptr<Wakeup> wakeup, scheduler::MainThreadSender sender, std::size_t pool_threads);
  // Posts a wake-up; on failure clears the wake flag so that the next send posts again.
  vara::Result<void> post_wake();

  std::uint64_t main_thread_;
  std::shared_ptr<Wakeup> wakeup_;
  scheduler::MainThreadSender sender_;
  std::atomic<bool> wake_pending_{false};
  std::atomic<std::uint64_t> wake_posts_{0};
  ThreadPool pool_;
  TimerThread timers_;
};

class MainThreadRunner {
 public:
  static constexpr std::chrono::milliseconds kBudget{10};

  MainThreadRunner(std::shared_ptr<LinuxDispatcher> dispatcher, scheduler::MainThreadReceiver receiver);

  // One turn of the main-thread drain.
  void drain();
  // Runs when a turn ends on its budget, before the turn is re-posted: the platform handles its
  // pending paints and input there.
  void set_turn_hook(std::function<void()> hook) { turn_hook_ = std::move(hook); }

 private:
  std::shared_ptr<LinuxDispatcher> dispatcher_;
  scheduler::MainThreadReceiver receiver_;
  std::function<void()> turn_hook_;
};

}  // namespace dore_linux
