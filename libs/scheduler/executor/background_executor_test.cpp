// Pool tasks hold a share of their executor's state: a task still queued when its executor and
// the scheduler are gone runs as any other.
#include "scheduler/executor/background_executor.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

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

}  // namespace
}  // namespace scheduler
