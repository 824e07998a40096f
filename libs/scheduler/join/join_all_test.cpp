/*
 * Checks on a virtual clock that joined tasks overlap, that an empty join ends at once and that a
 * join cut short drops what is unfinished. Each finished task records its name and instant, so one
 * comparison covers both order and timing.
 */
#include "scheduler/join/join_all.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "scheduler/test_support/test_dispatcher.h"

namespace scheduler {
namespace {

using namespace std::chrono_literals;

class JoinAllTest : public ::testing::Test {
 protected:
  // Waits `delay` on a pool timer, then records `name` and the instant.
  Task<void> wait_then_record(Duration delay, std::string name) {
    co_await executors.background.timer(delay);
    finished.push_back(name + "@" + std::to_string((dispatcher->now() - start) / 1ms) + "ms");
  }

  // Declared before `executors` and `start`, whose initialisers use it.
  std::shared_ptr<test::TestDispatcher> dispatcher = std::make_shared<test::TestDispatcher>();
  test::TestExecutors executors{dispatcher};
  Instant start = dispatcher->now();
  std::vector<std::string> finished;
};

TEST_F(JoinAllTest, TasksRunTogetherSoTheJoinTakesAsLongAsTheSlowest) {
  std::vector<Task<void>> tasks;
  tasks.push_back(wait_then_record(60ms, "a"));
  tasks.push_back(wait_then_record(40ms, "b"));
  tasks.push_back(executors.background.spawn(wait_then_record(50ms, "spawned")));
  tasks.push_back(Task<void>::ready());
  // One after another the waits would take 60 + 40 + 50 = 150ms and miss this limit of 100ms.
  EXPECT_TRUE(executors.foreground.block_with_timeout(100ms, join_all(std::move(tasks))));
  EXPECT_EQ(finished, (std::vector<std::string>{"b@40ms", "spawned@50ms", "a@60ms"}));
  EXPECT_EQ(dispatcher->now() - start, 60ms);
}

TEST_F(JoinAllTest, NothingToJoinCompletesAtOnce) {
  // With no tasks the first check finds all ready, so the join finishes without suspending, even
  // under a zero limit.
  EXPECT_TRUE(executors.foreground.block_with_timeout(0ms, join_all({})));
}

TEST_F(JoinAllTest, DroppingTheJoinDropsTheUnfinishedTasksAndKeepsTheFinishedOnes) {
  struct Flag {
    bool* dropped;
    // Runs when the coroutine's frame is destroyed, finished or not, which shows that the task was
    // dropped.
    ~Flag() { *dropped = true; }
  };
  bool slow_dropped = false;
  auto slow = [&]() -> Task<void> {
    Flag flag{&slow_dropped};
    co_await executors.background.timer(1h);
    finished.push_back("slow");
  };
  std::vector<Task<void>> tasks;
  tasks.push_back(wait_then_record(10ms, "quick"));
  tasks.push_back(slow());
  EXPECT_FALSE(executors.foreground.block_with_timeout(100ms, join_all(std::move(tasks))));
  EXPECT_TRUE(slow_dropped);
  // Passes the slow task's deadline of one hour, to show that nothing resumes it after the drop.
  dispatcher->advance_clock(2h);
  EXPECT_EQ(finished, (std::vector<std::string>{"quick@10ms"}));
}

}  // namespace
}  // namespace scheduler
