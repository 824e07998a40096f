// A deterministic dispatcher for tests: nothing runs until the test asks, everything runs on the
// test thread, and time is a virtual clock that only the test moves.
//
//   auto dispatcher = std::make_shared<TestDispatcher>();
//   TestExecutors executors(dispatcher);
//   auto task = executors.background.spawn(work());
//   dispatcher->advance_clock(std::chrono::hours(2));   // timers of hours fire at once
//   dispatcher->run_until_parked();
//
// Main-thread work goes through the real weighted main-thread queue, whose receiver takes the
// sends of the test thread (the one that makes the dispatcher, and ends it); pool and realtime
// work go to one first-in-first-out queue; delayed work waits for the clock. Work may be
// dispatched from any thread; it still runs only when the test thread ticks.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "scheduler/dispatcher/platform_dispatcher.h"
#include "scheduler/executor/background_executor.h"
#include "scheduler/executor/foreground_executor.h"
#include "scheduler/main_queue/main_thread_queue.h"

namespace scheduler::test {

class TestDispatcher final : public PlatformDispatcher, public DeterministicDriver {
 public:
  TestDispatcher();
  ~TestDispatcher() override;

  bool is_main_thread() override;
  void dispatch(Runnable runnable, Priority priority) override;
  void dispatch_on_main_thread(Runnable runnable, Priority priority) override;
  void dispatch_after(Duration duration, Runnable runnable) override;
  void spawn_realtime(Runnable work) override;
  Instant now() override;
  DeterministicDriver* as_deterministic() override { return this; }

  // Runs one queued runnable, main-thread and pool queues taking turns; false when none.
  bool tick() override;
  bool advance_to_next_timer(const Instant* limit) override;
  void advance_clock_to(Instant instant) override;

  // Runs queued work and timers already due until nothing is left to run.
  void run_until_parked();
  // Moves the clock forward by `by`, running each timer at its own instant on the way, and runs
  // until parked.
  void advance_clock(Duration by);

  std::size_t queued_main() const;
  std::size_t queued_pool() const;
  std::size_t pending_timers() const;
  // Drops every queued runnable and pending timer without running it (cancelling their tasks).
  // TestExecutors does so when it goes, so that no task outlives the scheduler it refers to.
  void drop_queued_work();
  // How many runnables this dispatcher has run.
  std::uint64_t runs() const { return runs_; }
  // The test thread's CPU time spent in pool runnables: the work that a program does on its
  // workers, for benchmarks that time the main thread alone.
  std::chrono::nanoseconds pool_cpu_time() const { return pool_cpu_time_; }

 private:
  explicit TestDispatcher(std::pair<MainThreadSender, MainThreadReceiver> queue);
  void queue_due_timers_locked();
  // The front of the pool queue, or nothing; under the lock.
  Runnable take_pool();

  mutable std::mutex mutex_;
  // How many pool runnables and timers wait, readable without the lock: a tick skips the lock
  // of what is empty.
  std::atomic<std::size_t> pool_waiting_{0};
  std::atomic<std::size_t> timers_waiting_{0};
  std::uint64_t main_thread_;
  std::chrono::nanoseconds pool_cpu_time_{0};
  bool in_pool_run_ = false;
  Instant now_;
  std::deque<Runnable> pool_;
  std::multimap<Instant, Runnable> timers_;
  MainThreadSender main_sender_;
  MainThreadReceiver main_receiver_;
  bool main_turn_ = true;
  std::uint64_t runs_ = 0;
};

// The two executors over one scheduler, as the App holds them; it owns the dispatcher and the
// scheduler, as a platform does.
struct TestExecutors {
  explicit TestExecutors(std::shared_ptr<TestDispatcher> dispatcher);
  ~TestExecutors();
  TestExecutors(TestExecutors&&) = default;
  std::shared_ptr<TestDispatcher> dispatcher;
  std::shared_ptr<PlatformScheduler> scheduler;
  ForegroundExecutor foreground;
  BackgroundExecutor background;
};

}  // namespace scheduler::test
