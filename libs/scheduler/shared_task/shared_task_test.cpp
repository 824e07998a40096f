/*
 * Runs shared tasks on a test dispatcher whose clock moves only when the test advances it, so work
 * waiting on a 10ms timer stays there until then. Checks on either side of the advance show who
 * received the output, or that cancelled work never got past its timer.
 */
#include "scheduler/shared_task/shared_task.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "scheduler/test_support/test_dispatcher.h"

namespace scheduler {
namespace {

using namespace std::chrono_literals;

TEST(SharedTaskTest, EveryAwaiterGetsACopyOfTheOneOutput) {
  auto dispatcher = std::make_shared<test::TestDispatcher>();
  test::TestExecutors executors(dispatcher);
  int loads = 0;
  SharedTask<std::string> shared(executors.background.spawn([&]() -> Task<std::string> {
    ++loads;
    co_await executors.background.timer(10ms);
    co_return "asset";
  }));
  std::vector<std::string> seen;
  auto await_it = [&](SharedTask<std::string> task) {
    // Captures its own clone, so each awaiter keeps the work alive by itself.
    return executors.foreground.spawn([&seen, task]() mutable -> Task<void> { seen.push_back(co_await task); });
  };
  Task<void> first = await_it(shared);
  Task<void> second = await_it(shared);
  dispatcher->run_until_parked();
  EXPECT_TRUE(seen.empty());
  dispatcher->advance_clock(10ms);
  EXPECT_EQ(seen, (std::vector<std::string>{"asset", "asset"}));
  // An awaiter arriving after completion gets the value at once.
  Task<void> late = await_it(shared);
  dispatcher->run_until_parked();
  EXPECT_EQ(seen.size(), 3u);
  // Three awaiters, one run of the work.
  EXPECT_EQ(loads, 1);
}

TEST(SharedTaskTest, CancellingEveryAwaiterCancelsTheWork) {
  auto dispatcher = std::make_shared<test::TestDispatcher>();
  test::TestExecutors executors(dispatcher);
  bool finished = false;
  {
    SharedTask<int> shared(executors.background.spawn([&]() -> Task<int> {
      co_await executors.background.timer(10ms);
      finished = true;
      co_return 1;
    }));
    // The only handle moves into the awaiter, so it goes when the awaiter is dropped at the end of
    // the block.
    Task<int> awaiter =
        executors.foreground.spawn([task = std::move(shared)]() mutable -> Task<int> { co_return co_await task; });
    dispatcher->run_until_parked();
  }
  // Well past the 10ms timer, so work still alive would have finished.
  dispatcher->advance_clock(1s);
  EXPECT_FALSE(finished);
}

TEST(SharedTaskTest, DroppingTheLastCloneCancelsTheWork) {
  auto dispatcher = std::make_shared<test::TestDispatcher>();
  test::TestExecutors executors(dispatcher);
  bool finished = false;
  {
    SharedTask<int> shared(executors.background.spawn([&]() -> Task<int> {
      co_await executors.background.timer(10ms);
      finished = true;
      co_return 1;
    }));
    // Two handles now exist; the work is cancelled only when the second of them goes.
    SharedTask<int> clone = shared;
    dispatcher->run_until_parked();
  }
  dispatcher->advance_clock(1s);
  EXPECT_FALSE(finished);
}

}  // namespace
}  // namespace scheduler
