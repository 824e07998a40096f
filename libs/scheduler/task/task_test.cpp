#include "scheduler/task/task.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scheduler/test_support/test_dispatcher.h"
#include "vara/error/error.h"

namespace scheduler {
namespace {

using namespace std::chrono_literals;
using test::TestDispatcher;
using test::TestExecutors;

class TaskTest : public ::testing::Test {
 protected:
  std::shared_ptr<TestDispatcher> dispatcher = std::make_shared<TestDispatcher>();
  TestExecutors executors{dispatcher};
};

Task<int> add(int a, int b) { co_return a + b; }

Task<int> add_through_child(int a, int b) {
  int first = co_await add(a, b);
  int second = co_await add(first, 1);
  co_return second;
}

// Counts how often it is polled and finishes only when released.
struct Gate {
  bool open = false;
  Waker waker;
  int polls = 0;
  bool poll_ready() {
    ++polls;
    return open;
  }
  bool poll_suspend(Waker w) {
    waker = std::move(w);
    return !open;
  }
  void poll_resume() {}
  void release() {
    open = true;
    waker.wake();
  }
};

// Records in its destructor that the coroutine's frame was destroyed.
struct DropFlag {
  bool* dropped;
  explicit DropFlag(bool* flag) : dropped(flag) {}
  DropFlag(DropFlag&& other) noexcept : dropped(std::exchange(other.dropped, nullptr)) {}
  ~DropFlag() {
    if (dropped) *dropped = true;
  }
};

TEST_F(TaskTest, SpawnedTaskRunsOnlyWhenTheDispatcherRunsIt) {
  int runs = 0;
  Task<int> task = executors.foreground.spawn([&]() -> Task<int> {
    ++runs;
    co_return co_await add_through_child(2, 3);
  });
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(task.is_ready());
  dispatcher->run_until_parked();
  EXPECT_EQ(runs, 1);
  ASSERT_TRUE(task.is_ready());
  EXPECT_EQ(std::move(task).take_ready(), 6);
}

TEST_F(TaskTest, ForegroundTaskAwaitsBackgroundTask) {
  Task<int> background = executors.background.spawn(add(20, 1));
  Task<std::string> foreground =
      executors.foreground.spawn([background = std::move(background)]() mutable -> Task<std::string> {
        int value = co_await background;
        co_return std::to_string(value * 2);
      });
  dispatcher->run_until_parked();
  ASSERT_TRUE(foreground.is_ready());
  EXPECT_EQ(std::move(foreground).take_ready(), "42");
}

TEST_F(TaskTest, ReadyTaskYieldsItsValueWithoutAnExecutor) {
  Task<int> ready = Task<int>::ready(7);
  EXPECT_TRUE(ready.is_ready());
  Task<int> outer = executors.foreground.spawn([&]() -> Task<int> { co_return co_await ready + 1; });
  dispatcher->run_until_parked();
  EXPECT_EQ(std::move(outer).take_ready(), 8);
}

TEST_F(TaskTest, FailingCoroutineReturnsItsErrorThroughCoTry) {
  auto fails = []() -> Task<vara::Result<int>> { co_return vara::fail("no such provider: {}", "x"); };
  auto uses = [&]() -> Task<vara::Result<int>> {
    vara::Result<int> first = co_await fails();
    int value = CO_TRY(std::move(first));
    co_return value + 1;
  };
  Task<vara::Result<int>> task = executors.background.spawn(uses);
  dispatcher->run_until_parked();
  vara::Result<int> result = std::move(task).take_ready();
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(), "no such provider: x");
}

TEST_F(TaskTest, DroppingAQueuedTaskNeverPollsIt) {
  bool polled = false;
  bool dropped = false;
  {
    Task<void> task = executors.foreground.spawn([&, flag = DropFlag(&dropped)]() -> Task<void> {
      polled = true;
      co_return;
    });
    EXPECT_EQ(dispatcher->queued_main(), 1u);
  }
  EXPECT_FALSE(dropped) << "the frame is destroyed where the task runs, not by the dropping caller";
  dispatcher->run_until_parked();
  EXPECT_FALSE(polled);
  EXPECT_TRUE(dropped);
}

TEST_F(TaskTest, DroppingASuspendedTaskDestroysItAtItsSuspensionPoint) {
  Gate gate;
  bool after_gate = false;
  bool dropped = false;
  auto task = std::make_unique<Task<void>>(executors.background.spawn([&, flag = DropFlag(&dropped)]() -> Task<void> {
    co_await gate;
    after_gate = true;
  }));
  dispatcher->run_until_parked();
  ASSERT_EQ(gate.polls, 1);
  task.reset();
  dispatcher->run_until_parked();
  EXPECT_TRUE(dropped);
  gate.release();  // the waker of a cancelled task does nothing
  dispatcher->run_until_parked();
  EXPECT_FALSE(after_gate);
}

TEST_F(TaskTest, DetachedTaskRunsToCompletion) {
  Gate gate;
  bool finished = false;
  executors.background
      .spawn([&]() -> Task<void> {
        co_await gate;
        finished = true;
      })
      .detach();
  dispatcher->run_until_parked();
  EXPECT_FALSE(finished);
  gate.release();
  dispatcher->run_until_parked();
  EXPECT_TRUE(finished);
}

TEST_F(TaskTest, TaskWokenSeveralTimesBeforeItRunsRunsOnce) {
  Gate gate;
  int resumed = 0;
  Task<void> task = executors.foreground.spawn([&]() -> Task<void> {
    co_await gate;
    ++resumed;
  });
  dispatcher->run_until_parked();
  gate.open = true;
  gate.waker.wake();
  gate.waker.wake();
  gate.waker.wake();
  EXPECT_EQ(dispatcher->queued_main(), 1u);
  const auto runs_before = dispatcher->runs();
  dispatcher->run_until_parked();
  EXPECT_EQ(dispatcher->runs() - runs_before, 1u);
  EXPECT_EQ(resumed, 1);
  EXPECT_TRUE(task.is_ready());
}

TEST_F(TaskTest, TaskWokenDuringItsPollIsScheduledAgain) {
  // The gate is released by a wake that arrives while the task is still running its poll.
  struct WakeWhileSuspending {
    bool done = false;
    bool poll_ready() { return done; }
    bool poll_suspend(Waker waker) {
      done = true;
      waker.wake();
      return true;
    }
    void poll_resume() {}
  } awaitable;
  bool finished = false;
  Task<void> task = executors.foreground.spawn([&]() -> Task<void> {
    co_await awaitable;
    finished = true;
  });
  dispatcher->run_until_parked();
  EXPECT_TRUE(finished);
}

TEST_F(TaskTest, ForegroundExecutorIdsCountUpFromZero) {
  auto scheduler = std::make_shared<PlatformScheduler>(*dispatcher);
  ForegroundExecutor first(scheduler);
  ForegroundExecutor second(scheduler);
  EXPECT_EQ(first.executor_id(), 0);
  EXPECT_EQ(second.executor_id(), 1);
}

TEST_F(TaskTest, ClosedBackgroundExecutorDropsQueuedWork) {
  bool ran = false;
  bool dropped = false;
  Task<void> task = executors.background.spawn([&, flag = DropFlag(&dropped)]() -> Task<void> {
    ran = true;
    co_return;
  });
  Task<void> awaiting = executors.foreground.spawn([&]() -> Task<void> { co_await task; });
  executors.background.close();
  dispatcher->run_until_parked();
  EXPECT_FALSE(ran);
  EXPECT_TRUE(dropped) << "its frame goes unpolled when its turn comes";
  EXPECT_FALSE(task.is_ready());
  EXPECT_FALSE(awaiting.is_ready()) << "a task that never ran never completes";
}

// When the program ends its timers go unfired: a detached task awaiting a task that awaits one
// must go with it, not be left holding the inner task's handle while being its awaiter.
TEST_F(TaskTest, ADetachedTaskAwaitingATaskStrandedByDroppedWorkIsDestroyedWithIt) {
  bool inner_dropped = false;
  bool outer_dropped = false;
  bool resumed = false;
  Task<void> inner = executors.foreground.spawn(
      [&, flag = DropFlag(&inner_dropped), timer = executors.background.timer(1h)]() mutable -> Task<void> {
        co_await timer;
        resumed = true;
      });
  executors.foreground
      .spawn([&, flag = DropFlag(&outer_dropped), inner = std::move(inner)]() mutable -> Task<void> {
        co_await inner;
        resumed = true;
      })
      .detach();
  dispatcher->run_until_parked();
  ASSERT_FALSE(inner_dropped);
  ASSERT_FALSE(outer_dropped);
  dispatcher->drop_queued_work();
  EXPECT_TRUE(inner_dropped);
  EXPECT_TRUE(outer_dropped);
  EXPECT_FALSE(resumed);
}

TEST_F(TaskTest, TasksMoveTheirValuesStatesAndHandles) {
  Task<std::string> ready = Task<std::string>::ready(std::string(100, 'r'));
  Task<std::string> moved(std::move(ready));
  EXPECT_TRUE(ready.is_empty());
  ASSERT_TRUE(moved.is_ready());
  bool dropped = false;
  Task<std::string> spawned = executors.foreground.spawn(
      [flag = DropFlag(&dropped)]() -> Task<std::string> { co_return std::string(100, 's'); });
  // Assigning over a spawned task cancels it; assigning a spawned one hands its handle over.
  spawned = std::move(moved);
  EXPECT_TRUE(spawned.is_ready());
  Task<std::string> lazy = [](std::string text) -> Task<std::string> { co_return text; }(std::string(100, 'l'));
  Task<std::string> handle = executors.foreground.spawn(std::move(lazy));
  Task<std::string> later;
  later = std::move(handle);
  dispatcher->run_until_parked();
  EXPECT_TRUE(dropped);
  EXPECT_EQ(std::move(spawned).take_ready(), std::string(100, 'r'));
  EXPECT_EQ(std::move(later).take_ready(), std::string(100, 'l'));
  EXPECT_TRUE(later.is_empty());
}

// Keeps each runnable of its task for the test to run or look at.
struct KeptRunnables {
  std::vector<Runnable>* kept;
  void operator()(Runnable runnable) const { kept->push_back(std::move(runnable)); }
};

Task<int> five_after(Gate& gate) {
  co_await gate;
  co_return 5;
}

// A task's record keeps part of its spawn location and its root frame the rest: every runnable
// of it, the first one and those of later wakes, reports the whole.
TEST(TaskLocationTest, EveryRunnableOfASpawnedTaskReportsWhereItWasSpawned) {
  struct Case {
    const char* name;
    bool ready_value;  // a Ready task, spawned in a coroutine that awaits it
    std::uint32_t column;
    std::uint32_t reported_column;
  };
  for (const Case& c : {Case{"coroutine", false, 17, 17}, Case{"ready value", true, 17, 17},
                        Case{"column past two bytes", false, 70000, 65535}}) {
    SCOPED_TRACE(c.name);
    Gate gate;
    std::vector<Runnable> kept;
    const vara::SourceLocation at{"somewhere/spawning.cpp", 4321, c.column};
    Task<int> task = spawn_scheduled(c.ready_value ? Task<int>::ready(5) : five_after(gate), KeptRunnables{&kept},
                                     TaskOptions{at, false});
    const auto expect_spawn_location = [&](const Runnable& runnable) {
      const vara::SourceLocation location = runnable.location();
      EXPECT_STREQ(location.file, "somewhere/spawning.cpp");
      EXPECT_EQ(location.line, 4321u);
      EXPECT_EQ(location.column, c.reported_column);
    };
    ASSERT_EQ(kept.size(), 1u);
    expect_spawn_location(kept.back());
    std::move(kept.back()).run();
    if (!c.ready_value) {
      EXPECT_FALSE(task.is_ready());
      gate.release();
      ASSERT_EQ(kept.size(), 2u);
      expect_spawn_location(kept.back());
      std::move(kept.back()).run();
    }
    ASSERT_TRUE(task.is_ready());
    EXPECT_EQ(std::move(task).take_ready(), 5);
  }
}

// The state word counts 2^23 - 1 references; one more stops the program rather than wrapping.
TEST(TaskReferencesTest, OneReferenceMoreThanTheStateWordCountsStopsTheProgram) {
  EXPECT_DEATH(
      {
        Gate gate;
        std::vector<Runnable> kept;
        Task<int> task = spawn_scheduled(five_after(gate), KeptRunnables{&kept}, TaskOptions{});
        std::move(kept.back()).run();  // suspended on the gate, which holds a waker
        std::vector<Waker> wakers;
        wakers.reserve(std::size_t{1} << 23);
        for (std::size_t i = 0; i < (std::size_t{1} << 23); ++i) wakers.push_back(gate.waker);
      },
      "more references than its state word counts");
}

}  // namespace
}  // namespace scheduler
