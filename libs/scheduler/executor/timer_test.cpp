/*
 * Drives timers on a virtual clock that moves only when a test advances it, so waits of hours take
 * no real time and every instant can be compared exactly. Both the background executor's timer,
 * awaited in tasks, and the scheduler's own, polled directly, are covered.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "scheduler/test_support/test_dispatcher.h"

namespace scheduler {
namespace {

using namespace std::chrono_literals;

class TimerTest : public ::testing::Test {
 protected:
  std::shared_ptr<test::TestDispatcher> dispatcher = std::make_shared<test::TestDispatcher>();
  test::TestExecutors executors{dispatcher};
};

TEST_F(TimerTest, ZeroDurationIsReadyWithoutTouchingThePlatform) {
  Task<void> timer = executors.background.timer(0s);
  EXPECT_TRUE(timer.is_ready());
  EXPECT_EQ(dispatcher->pending_timers(), 0u);
  EXPECT_EQ(dispatcher->queued_pool(), 0u);
}

TEST_F(TimerTest, TimerOfHoursCompletesWhenTheVirtualClockPassesIt) {
  const Instant start = dispatcher->now();
  Instant woke_at{};
  Task<void> task = executors.foreground.spawn([&]() -> Task<void> {
    co_await executors.background.timer(3h);
    woke_at = executors.background.now();
  });
  // Stops one nanosecond short of the deadline, so that a timer firing early by the smallest step
  // is caught.
  dispatcher->advance_clock(3h - 1ns);
  EXPECT_FALSE(task.is_ready());
  dispatcher->advance_clock(1ns);
  ASSERT_TRUE(task.is_ready());
  EXPECT_EQ(woke_at - start, 3h);
}

TEST_F(TimerTest, TimersFireInDeadlineOrderEachAtItsOwnInstant) {
  std::vector<int> order;
  std::vector<Duration> at;
  const Instant start = dispatcher->now();
  auto wait = [&](Duration d, int id) {
    // `d` and `id` are copied because the parameters of `wait` are gone once it returns, before
    // the timer fires.
    return executors.foreground.spawn([&, d, id]() -> Task<void> {
      co_await executors.background.timer(d);
      order.push_back(id);
      at.push_back(executors.background.now() - start);
    });
  };
  // Spawned out of deadline order, with ids numbered by deadline, so firing in spawn order would
  // give 3, 1, 2.
  Task<void> a = wait(30ms, 3);
  Task<void> b = wait(10ms, 1);
  Task<void> c = wait(20ms, 2);
  // One jump passes all three deadlines, yet each task must read its own instant, not 1s.
  dispatcher->advance_clock(1s);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(at, (std::vector<Duration>{10ms, 20ms, 30ms}));
}

TEST_F(TimerTest, SchedulerTimerCompletesOnceTheDurationHasPassed) {
  Timer timer = executors.scheduler->timer(5s);
  EXPECT_FALSE(timer.poll_ready());
  dispatcher->advance_clock(4s);
  EXPECT_FALSE(timer.poll_ready());
  dispatcher->advance_clock(1s);
  EXPECT_TRUE(timer.poll_ready());
}

}  // namespace
}  // namespace scheduler
