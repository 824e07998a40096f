// Pool tasks hold a share of their executor's state: a task still queued when its executor and
// the scheduler are gone runs as any other.
#include "scheduler/executor/background_executor.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace scheduler {
namespace {

// One pool thread running its work in order, until it is dropped.
class OneThreadPool final : public PlatformDispatcher {
 public:
  OneThreadPool() : thread_([this] { serve(); }) {}
  ~OneThreadPool() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    ready_.notify_one();
    thread_.join();
  }
  // Waits until everything dispatched so far has run.
  void wait_idle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return queue_.empty() && !running_; });
  }

  bool is_main_thread() override { return false; }
  void dispatch(Runnable runnable, Priority) override {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(runnable));
    }
    ready_.notify_one();
  }
  void dispatch_on_main_thread(Runnable runnable, Priority p) override { dispatch(std::move(runnable), p); }
  void dispatch_after(Duration, Runnable runnable) override { dispatch(std::move(runnable), Priority::Medium); }
  void spawn_realtime(Runnable work) override { dispatch(std::move(work), Priority::High); }
  Instant now() override { return std::chrono::steady_clock::now(); }

 private:
  void serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ready_.wait(lock, [&] { return stop_ || !queue_.empty(); });
      if (queue_.empty()) return;
      Runnable next = std::move(queue_.front());
      queue_.pop_front();
      running_ = true;
      lock.unlock();
      std::move(next).run();
      lock.lock();
      running_ = false;
      idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable idle_;
  std::deque<Runnable> queue_;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;
};

// A one-shot gate that a pool task waits at.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  bool reached = false;
  bool open = false;
  void arrive_and_wait() {
    std::unique_lock lock(mutex);
    reached = true;
    changed.notify_all();
    changed.wait(lock, [&] { return open; });
  }
  void wait_reached() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return reached; });
  }
  void release() {
    std::lock_guard lock(mutex);
    open = true;
    changed.notify_all();
  }
};

// A pool of one thread runs a task that blocks, with a second one queued behind it; the
// executor (closed first, when asked) and the scheduler go while both are out. Answers whether
// the queued task ran once the first was let go.
bool queued_task_runs_after_the_scheduler_goes(bool close_first) {
  OneThreadPool pool;
  Gate gate;
  std::atomic<bool> second_ran{false};
  std::weak_ptr<PlatformScheduler> gone;
  {
    auto scheduler = std::make_shared<PlatformScheduler>(pool);
    gone = scheduler;
    BackgroundExecutor background(scheduler);
    background
        .spawn([&]() -> Task<void> {
          gate.arrive_and_wait();
          co_return;
        })
        .detach();
    background
        .spawn([&]() -> Task<void> {
          second_ran = true;
          co_return;
        })
        .detach();
    gate.wait_reached();
    if (close_first) background.close();
  }
  EXPECT_TRUE(gone.expired());
  gate.release();
  pool.wait_idle();
  return second_ran;
}

TEST(BackgroundExecutorLifetime, ATaskQueuedWhenTheExecutorAndSchedulerGoStillRuns) {
  EXPECT_TRUE(queued_task_runs_after_the_scheduler_goes(false)) << "the executor was never closed";
}

TEST(BackgroundExecutorLifetime, AClosedExecutorsQueuedTaskIsDroppedAfterTheExecutorGoes) {
  EXPECT_FALSE(queued_task_runs_after_the_scheduler_goes(true));
}

// Keeps each runnable dispatched to it with its priority, for the test to run.
class RecordingPool final : public PlatformDispatcher {
 public:
  struct Dispatched {
    Runnable runnable;
    Priority priority;
  };
  bool is_main_thread() override { return false; }
  void dispatch(Runnable runnable, Priority priority) override {
    dispatched.push_back({std::move(runnable), priority});
  }
  void dispatch_on_main_thread(Runnable runnable, Priority p) override { dispatch(std::move(runnable), p); }
  void dispatch_after(Duration, Runnable runnable) override { dispatch(std::move(runnable), Priority::Medium); }
  void spawn_realtime(Runnable work) override { dispatch(std::move(work), Priority::High); }
  Instant now() override { return std::chrono::steady_clock::now(); }

  std::vector<Dispatched> dispatched;
};

// Finishes once woken a first time.
struct WakeOnce {
  Waker waker;
  bool woken = false;
  bool poll_ready() { return woken; }
  bool poll_suspend(Waker w) {
    waker = std::move(w);
    return true;
  }
  void poll_resume() {}
  void wake() {
    woken = true;
    waker.wake();
  }
};

// Every runnable of a pool task, the first and those of its wakes, goes to the pool with the
// priority it was spawned with, and closing its executor drops it whatever that priority.
TEST(BackgroundExecutorPriority, EveryRunOfATaskGoesToThePoolWithItsSpawnPriority) {
  for (const Priority priority : {Priority::High, Priority::Medium, Priority::Low}) {
    SCOPED_TRACE(static_cast<int>(priority));
    RecordingPool pool;
    auto scheduler = std::make_shared<PlatformScheduler>(pool);
    BackgroundExecutor background(scheduler);
    WakeOnce wake;
    bool finished = false;
    Task<int> task = background.spawn_with_priority(priority, call_owned([&]() -> Task<int> {
                                                      co_await wake;
                                                      finished = true;
                                                      co_return 7;
                                                    }));
    ASSERT_EQ(pool.dispatched.size(), 1u);
    EXPECT_EQ(pool.dispatched[0].priority, priority);
    std::move(pool.dispatched[0].runnable).run();
    wake.wake();
    ASSERT_EQ(pool.dispatched.size(), 2u);
    EXPECT_EQ(pool.dispatched[1].priority, priority);
    std::move(pool.dispatched[1].runnable).run();
    ASSERT_TRUE(finished);
    EXPECT_EQ(std::move(task).take_ready(), 7);

    bool closed_ran = false;
    Task<void> closed = background.spawn_with_priority(priority, call_owned([&]() -> Task<void> {
                                                         closed_ran = true;
                                                         co_return;
                                                       }));
    background.close();
    ASSERT_EQ(pool.dispatched.size(), 3u);
    EXPECT_EQ(pool.dispatched[2].priority, priority);
    std::move(pool.dispatched[2].runnable).run();
    EXPECT_FALSE(closed_ran);
    EXPECT_FALSE(closed.is_ready());
  }
}

}  // namespace
}  // namespace scheduler
