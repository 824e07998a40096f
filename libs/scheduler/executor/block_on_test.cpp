/*
 * Checks blocking on a task in two settings. The fixture tests use a virtual clock, where blocking
 * itself runs queued work and moves time, so durations are exact and nothing sleeps. The other
 * tests give each runnable a real thread, so the blocked thread has to be woken from elsewhere,
 * and they join those threads before the executor and scheduler go.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "scheduler/test_support/test_dispatcher.h"

namespace scheduler {
namespace {

using namespace std::chrono_literals;

// `executors` is built from `dispatcher`, so the order of the two members matters.
class BlockOnTest : public ::testing::Test {
 protected:
  std::shared_ptr<test::TestDispatcher> dispatcher = std::make_shared<test::TestDispatcher>();
  test::TestExecutors executors{dispatcher};
};

TEST_F(BlockOnTest, FinishedInTimeYieldsTheOutput) {
  auto work = [&]() -> Task<int> {
    co_await executors.background.timer(50ms);
    co_return 5;
  };
  std::optional<int> result = executors.foreground.block_with_timeout(100ms, work());
  EXPECT_EQ(result, 5);
}

TEST_F(BlockOnTest, TimeoutDropsTheFutureAndAnswersNone) {
  bool finished = false;
  bool dropped = false;
  // Lives in the coroutine's frame, so its destructor shows when that frame is destroyed.
  struct Flag {
    bool* flag;
    ~Flag() { *flag = true; }
  };
  auto work = [&]() -> Task<void> {
    Flag flag{&dropped};
    co_await executors.background.timer(200ms);
    finished = true;
  };
  const Instant start = dispatcher->now();
  EXPECT_FALSE(executors.foreground.block_with_timeout(100ms, work()));
  // The clock stops at the 100ms limit, not at the timer due at 200ms.
  EXPECT_EQ(dispatcher->now() - start, 100ms);
  EXPECT_TRUE(dropped);
  // Passes the timer's due time, to show that the dropped coroutine isn't resumed.
  dispatcher->advance_clock(1s);
  EXPECT_FALSE(finished);
}

TEST_F(BlockOnTest, WithoutTimeoutRunsTheOtherQueuedWorkItNeeds) {
  // Only queued at this point. Blocking has to run it, or `work` would wait forever.
  Task<int> background = executors.background.spawn([]() -> Task<int> { co_return 41; });
  auto work = [&]() -> Task<int> { co_return co_await background + 1; };
  EXPECT_EQ(executors.foreground.block(work()), 42);
}

TEST_F(BlockOnTest, ATaskThatBlocksInsideItsPollAwaitsForItselfAfterwards) {
  // The blocked-on task is polled inside the outer task's poll; the outer task's next await must
  // still wake the outer task.
  Task<int> outer = executors.foreground.spawn([&]() -> Task<int> {
    // Nested blocking: the inner task finishes with 1 while the outer poll is still on the stack.
    std::optional<int> inner = executors.foreground.block([]() -> Task<int> { co_return 1; }());
    co_await executors.background.timer(10ms);
    co_return inner.value_or(0) + 1;
  });
  // The timer is due at 10ms, so 20ms is enough to wake the outer task and let it return 1 + 1.
  dispatcher->advance_clock(20ms);
  ASSERT_TRUE(outer.is_ready());
  EXPECT_EQ(std::move(outer).take_ready(), 2);
}

// Against a dispatcher that runs pool work on real threads, block_on parks and is woken.
class ThreadDispatcher final : public PlatformDispatcher {
 public:
  ~ThreadDispatcher() override { join_all(); }
  // Joins every thread started so far and those they start.
  void join_all() {
    // Repeats because a thread being joined may dispatch more work, which adds new threads to the
    // list.
    for (;;) {
      std::vector<std::thread> threads;
      {
        // The list is swapped out under the lock and joined without it. A running task may call
        // `dispatch`, which takes the same mutex, so joining while holding it could deadlock.
        std::lock_guard lock(mutex_);
        threads.swap(threads_);
      }
      if (threads.empty()) break;
      for (auto& t : threads) t.join();
    }
  }
  bool is_main_thread() override { return false; }
  void dispatch(Runnable runnable, Priority) override {
    std::lock_guard lock(mutex_);
    // `mutable` lets the thread move the runnable out, as `run` consumes it.
    threads_.emplace_back([r = std::move(runnable)]() mutable { std::move(r).run(); });
  }
  void dispatch_on_main_thread(Runnable runnable, Priority p) override { dispatch(std::move(runnable), p); }
  void dispatch_after(Duration d, Runnable runnable) override {
    std::lock_guard lock(mutex_);
    threads_.emplace_back([d, r = std::move(runnable)]() mutable {
      std::this_thread::sleep_for(d);
      std::move(r).run();
    });
  }
  void spawn_realtime(Runnable work) override { dispatch(std::move(work), Priority::High); }
  Instant now() override { return std::chrono::steady_clock::now(); }

 private:
  std::mutex mutex_;
  std::vector<std::thread> threads_;
};

TEST(BlockOnThreadsTest, ParkedThreadIsWokenByWorkOnAnotherThread) {
  auto dispatcher = std::make_shared<ThreadDispatcher>();
  auto scheduler = std::make_shared<PlatformScheduler>(*dispatcher);
  BackgroundExecutor background(scheduler);
  Task<int> task = background.spawn([]() -> Task<int> { co_return 9; });
  auto work = [&]() -> Task<int> { co_return co_await task * 2; };
  EXPECT_EQ(scheduler->block_on(work()), 18);
  // The pool thread may still be finishing its run after `block_on` has its answer, so it is
  // joined while the scheduler is still alive.
  dispatcher->join_all();
}

TEST(BlockOnThreadsTest, TimeoutWithRealClockAnswersNone) {
  auto dispatcher = std::make_shared<ThreadDispatcher>();
  auto scheduler = std::make_shared<PlatformScheduler>(*dispatcher);
  BackgroundExecutor background(scheduler);
  auto soon = [&]() -> Task<void> { co_await background.timer(300ms); };
  // The 300ms timer leaves a wide margin over the 1ms limit, so a slow machine doesn't change the
  // result.
  EXPECT_FALSE(scheduler->block_on(soon(), 1ms));
  // Waits out the thread still sleeping for the timer.
  dispatcher->join_all();
}

}  // namespace
}  // namespace scheduler
