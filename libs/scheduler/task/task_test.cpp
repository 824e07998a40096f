/*
 * Exercises the life of a task from spawn to its end: queued, polled, suspended, woken, completed,
 * cancelled, detached or moved between handles. Most tests spawn through the fixture's executors,
 * and nothing runs until run_until_parked() drains the test dispatcher, so a test can check the
 * state before and after. The others call spawn_scheduled() with a schedule function that stores
 * each runnable, and run them by hand. Gate holds a coroutine at a known point until it is
 * released, while DropFlag and Counted show when frames and outputs are destroyed. What the
 * coroutines refer to must outlive them, so gates and flags are declared before the tasks that use
 * them.
 */
#include "scheduler/task/task.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "scheduler/test_support/test_dispatcher.h"
#include "vara/error/error.h"

namespace scheduler {
namespace {

using namespace std::chrono_literals;
using test::TestDispatcher;
using test::TestExecutors;

// The dispatcher is declared first because the executors are initialised from it, and members are
// initialised in the order of their declaration.
class TaskTest : public ::testing::Test {
 protected:
  std::shared_ptr<TestDispatcher> dispatcher = std::make_shared<TestDispatcher>();
  TestExecutors executors{dispatcher};
};

Task<int> add(int a, int b) { co_return a + b; }

// Awaits its children directly, without spawning them, one after the other: for 2 and 3 the first
// gives 5 and the second 5 + 1 = 6.
Task<int> add_through_child(int a, int b) {
  int first = co_await add(a, b);
  int second = co_await add(first, 1);
  co_return second;
}

// Counts how often it is polled and finishes only when released.
struct Gate {
  bool open = false;
  Waker waker;
  // Lets a test tell that the coroutine has reached the gate, not merely that it has not finished.
  int polls = 0;
  bool poll_ready() {
    ++polls;
    return open;
  }
  // Stores the waker before it looks at the gate again. True leaves the coroutine suspended, and
  // false lets it go on at once if the gate is already open.
  bool poll_suspend(Waker w) {
    waker = std::move(w);
    return !open;
  }
  // The gate has no value to hand over, so co_await on it yields nothing.
  void poll_resume() {}
  // Opens the gate before waking, so that the poll the wake brings about finds it open. The waker
  // is kept, which is why it can still refer to the task afterwards.
  void release() {
    open = true;
    waker.wake();
  }
};

// Records in its destructor that the coroutine's frame was destroyed.
struct DropFlag {
  bool* dropped;
  explicit DropFlag(bool* flag) : dropped(flag) {}
  // Takes the pointer out of the source. A flag is moved into a closure or a frame on its way to
  // the task, and without this the destruction of the emptied source would already report a drop.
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
  // Spawning only queues the task: not even the first statement of its body has run.
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(task.is_ready());
  dispatcher->run_until_parked();
  EXPECT_EQ(runs, 1);
  ASSERT_TRUE(task.is_ready());
  EXPECT_EQ(std::move(task).take_ready(), 6);
}

TEST_F(TaskTest, ForegroundTaskAwaitsBackgroundTask) {
  Task<int> background = executors.background.spawn(add(20, 1));
  // The background handle moves into the closure, so the foreground task owns what it awaits. The
  // lambda is mutable because awaiting needs a handle that is not const. The value goes 20 + 1 =
  // 21, then 21 * 2 = 42.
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
  // Awaits the outer handle by reference. The value is there already, so 7 + 1 = 8 comes out of a
  // single drain of the queue.
  Task<int> outer = executors.foreground.spawn([&]() -> Task<int> { co_return co_await ready + 1; });
  dispatcher->run_until_parked();
  EXPECT_EQ(std::move(outer).take_ready(), 8);
}

TEST_F(TaskTest, FailingCoroutineReturnsItsErrorThroughCoTry) {
  auto fails = []() -> Task<vara::Result<int>> { co_return vara::fail("no such provider: {}", "x"); };
  auto uses = [&]() -> Task<vara::Result<int>> {
    vara::Result<int> first = co_await fails();
    // On an error CO_TRY ends the coroutine and returns that error as its result, so the addition
    // below is not reached.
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
    // The flag lives in the closure, which has to stay alive as long as the coroutine that uses
    // its captures. It is therefore set only when the task's own storage goes.
    Task<void> task = executors.foreground.spawn([&, flag = DropFlag(&dropped)]() -> Task<void> {
      polled = true;
      co_return;
    });
    EXPECT_EQ(dispatcher->queued_main(), 1u);
  }
  EXPECT_FALSE(dropped) << "the frame is destroyed where the task runs, not by the dropping caller";
  dispatcher->run_until_parked();
  // The cancelled task still takes its turn in the queue, but that turn destroys it instead of
  // entering its body.
  EXPECT_FALSE(polled);
  EXPECT_TRUE(dropped);
}

TEST_F(TaskTest, DroppingASuspendedTaskDestroysItAtItsSuspensionPoint) {
  Gate gate;
  bool after_gate = false;
  bool dropped = false;
  // Held through a pointer so that the test can destroy the handle at a chosen moment and keep the
  // gate, with its waker, beyond it.
  auto task = std::make_unique<Task<void>>(executors.background.spawn([&, flag = DropFlag(&dropped)]() -> Task<void> {
    co_await gate;
    after_gate = true;
  }));
  dispatcher->run_until_parked();
  // One poll shows that the body ran up to the gate, so what is dropped next is a suspended
  // coroutine and not a queued one.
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
  // The handle is gone by now and the task is still waiting: detaching gives up the result without
  // cancelling the work.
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
  // Opened by hand instead of through release(), which would add a wake of its own to the three
  // counted here.
  gate.open = true;
  gate.waker.wake();
  gate.waker.wake();
  gate.waker.wake();
  // The first wake queues the task, and the other two find it queued and add nothing.
  EXPECT_EQ(dispatcher->queued_main(), 1u);
  // The difference is taken because the run that brought the task to the gate is counted too.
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
      // Set before the wake, so that a later poll finds the awaitable ready.
      done = true;
      waker.wake();
      // Reports a suspension although the wake has already come. If a wake during a poll were
      // lost, nothing else would wake the task and it would stay suspended for good.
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
  // A scheduler apart from the one behind the fixture's executors. Both executors below share it,
  // and the ids are expected to start at 0 for it.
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
  // Closed after both tasks were queued, so the test covers work that was accepted earlier and
  // comes to its turn too late. The awaiting task is on the foreground executor, which stays open.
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
  // The handle moves into the detached task below, so the test itself keeps no handle to either
  // task, and only the timer could bring them forward.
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
  // Brings both tasks to their await: the inner one waits on the timer, and the outer one is
  // registered as the awaiter of the inner one, whose handle it owns.
  dispatcher->run_until_parked();
  ASSERT_FALSE(inner_dropped);
  ASSERT_FALSE(outer_dropped);
  dispatcher->drop_queued_work();
  EXPECT_TRUE(inner_dropped);
  EXPECT_TRUE(outer_dropped);
  EXPECT_FALSE(resumed);
}

TEST_F(TaskTest, TasksMoveTheirValuesStatesAndHandles) {
  // A hundred characters do not fit in the buffer that common string implementations keep inside
  // the object, so each move has to hand over heap storage correctly.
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
  // The text is a parameter and so is kept in the coroutine's frame. A capture would dangle here,
  // since the lambda object ends with this statement while the coroutine has not started.
  Task<std::string> lazy = [](std::string text) -> Task<std::string> { co_return text; }(std::string(100, 'l'));
  Task<std::string> handle = executors.foreground.spawn(std::move(lazy));
  Task<std::string> later;
  later = std::move(handle);
  dispatcher->run_until_parked();
  // The task that was assigned over was still queued, so its flag is checked only after the queue
  // has been drained.
  EXPECT_TRUE(dropped);
  EXPECT_EQ(std::move(spawned).take_ready(), std::string(100, 'r'));
  EXPECT_EQ(std::move(later).take_ready(), std::string(100, 'l'));
  EXPECT_TRUE(later.is_empty());
}

// Keeps each runnable of its task for the test to run or look at.
struct KeptRunnables {
  // A pointer, so that the copy of this function held by the task adds to the test's own vector.
  // It also keeps the function one word wide, unlike TwoWordSchedule.
  std::vector<Runnable>* kept;
  void operator()(Runnable runnable) const { kept->push_back(std::move(runnable)); }
};

// The gate is taken by reference and must outlive the coroutine.
Task<int> five_after(Gate& gate) {
  co_await gate;
  co_return 5;
}

// A task's root frame points at its spawn location, kept once for its call site: every runnable
// of it, the first one and those of later wakes, reports the whole.
TEST(TaskLocationTest, EveryRunnableOfASpawnedTaskReportsWhereItWasSpawned) {
  struct Case {
    const char* name;
    bool ready_value;  // a Ready task, spawned in a coroutine that awaits it
    std::uint32_t column;
    // The column is capped, not cut to its low bits: 70000 is reported as 65535, where keeping
    // only two bytes would give 70000 - 65536 = 4464.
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
    // The ready value finishes in its first run. The coroutine suspends at the gate, and releasing
    // it produces a second runnable, whose location is checked as well.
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

// Spawn locations are kept once for each call site, each thread finding them first in a small
// cache of its own: sites that differ only in their line, their column or their file, among them
// lines that share a slot of the cache, each report their own, spawned in turn from one thread and
// from another.
TEST(TaskLocationTest, EachCallSiteKeepsItsOwnLocation) {
  // Static arrays give each file name one lasting address. The check below compares the pointers
  // and not the text, so the location must carry the very pointer it was given.
  static const char first_file[] = "somewhere/first.cpp";
  static const char second_file[] = "elsewhere/second.cpp";
  const std::vector<vara::SourceLocation> sites = {
      {first_file, 100, 5},  {first_file, 132, 5}, {first_file, 164, 5},  {first_file, 100, 9},
      {second_file, 100, 5}, {first_file, 101, 5}, {second_file, 132, 5},
  };
  const auto spawn_each_and_check = [&](int rounds) {
    std::vector<Runnable> kept;
    std::vector<Task<int>> tasks;
    for (int round = 0; round < rounds; ++round) {
      for (const vara::SourceLocation& at : sites) {
        // Drops the emptied runnable of the spawn before, so that the size checked below counts
        // this spawn alone.
        kept.clear();
        tasks.push_back(spawn_scheduled(add(1, 2), KeptRunnables{&kept}, TaskOptions{at, false}));
        ASSERT_EQ(kept.size(), 1u);
        const vara::SourceLocation reported = kept.back().location();
        EXPECT_EQ(reported.file, at.file);
        EXPECT_EQ(reported.line, at.line);
        EXPECT_EQ(reported.column, at.column);
        std::move(kept.back()).run();
      }
    }
    for (Task<int>& task : tasks) EXPECT_EQ(std::move(task).take_ready(), 3);
  };
  // The first round meets each site as new, and the later rounds must find the same locations
  // again after the other sites have displaced entries in the cache.
  spawn_each_and_check(3);
  // The new thread starts with an empty cache of its own, for sites that the first thread has
  // already recorded.
  std::thread other([&] { spawn_each_and_check(2); });
  other.join();
}

// A schedule function larger than a word is kept in a box of its own: it schedules every run,
// answers whether its executor closed, and goes with its task.
struct TwoWordSchedule {
  std::vector<Runnable>* kept;
  std::shared_ptr<bool> closed_flag;
  void operator()(Runnable runnable) const { kept->push_back(std::move(runnable)); }
  // Asked when a runnable is run: once it answers true, the run drops the task instead of polling
  // it.
  bool closed() const { return *closed_flag; }
};

TEST(TaskScheduleTest, AScheduleFunctionOfTwoWordsSchedulesClosesAndGoesWithItsTask) {
  Gate gate;
  std::vector<Runnable> kept;
  auto closed = std::make_shared<bool>(false);
  // Watches the flag without keeping it alive. Each schedule function holds a strong reference, so
  // the flag expires only when all of those are gone.
  std::weak_ptr<bool> schedule_alive = closed;
  Task<int> task = spawn_scheduled(five_after(gate), TwoWordSchedule{&kept, closed}, TaskOptions{});
  ASSERT_EQ(kept.size(), 1u);
  std::move(kept.back()).run();
  EXPECT_EQ(gate.polls, 1);
  gate.release();
  ASSERT_EQ(kept.size(), 2u);
  std::move(kept.back()).run();
  ASSERT_TRUE(task.is_ready());
  EXPECT_EQ(std::move(task).take_ready(), 5);

  bool dropped = false;
  // The flag is passed by value and so lives in the coroutine's frame. It reports the frame's
  // destruction although the lambda has no captures.
  Task<int> unrun = spawn_scheduled([](DropFlag) -> Task<int> { co_return 1; }(DropFlag(&dropped)),
                                    TwoWordSchedule{&kept, closed}, TaskOptions{});
  // The two runnables of the first task were moved out of, but their places in the vector still
  // count.
  ASSERT_EQ(kept.size(), 3u);
  *closed = true;
  std::move(kept.back()).run();
  EXPECT_TRUE(dropped) << "a closed schedule's run drops the task";
  EXPECT_FALSE(unrun.is_ready());
  unrun = Task<int>();
  gate.waker.reset();  // the first task's last reference
  // The test's own strong reference has to go too, or the flag could not expire whatever the tasks
  // did.
  closed.reset();
  EXPECT_TRUE(schedule_alive.expired()) << "both tasks' schedule functions went with them";
}

// Counts the instances alive, so that a test sees an output destroyed once, wherever it ends.
struct Counted {
  static inline int alive = 0;
  int value;
  explicit Counted(int v) : value(v) { ++alive; }
  Counted(const Counted& other) : value(other.value) { ++alive; }
  // An object that was moved from still counts as alive until its destructor runs, so every
  // constructor is matched by exactly one destructor.
  Counted(Counted&& other) noexcept : value(other.value) { ++alive; }
  ~Counted() { --alive; }
};

Task<Counted> counted_after(Gate& gate, int value) {
  co_await gate;
  co_return Counted(value);
}

// An output that needs a destructor is destroyed exactly once however its task ends: taken,
// dropped with the handle or the detached task, or taken from a coroutine awaited inline.
TEST_F(TaskTest, AnOutputIsDestroyedOnceHoweverItsTaskEnds) {
  enum class End { TakenAfterRun, HandleDroppedAfterRun, DetachedBeforeRun, DetachedAfterRun, DroppedBeforeRun };
  for (const End end : {End::TakenAfterRun, End::HandleDroppedAfterRun, End::DetachedBeforeRun, End::DetachedAfterRun,
                        End::DroppedBeforeRun}) {
    SCOPED_TRACE(static_cast<int>(end));
    Gate gate;
    // Open from the start, so a task that gets to run completes in its first poll, without a wake.
    gate.open = true;
    {
      Task<Counted> task = executors.foreground.spawn(counted_after(gate, 42));
      if (end == End::DetachedBeforeRun) std::move(task).detach();
      if (end == End::DroppedBeforeRun) task = Task<Counted>();
      dispatcher->run_until_parked();
      // The count is 1 while the handle still holds a finished output, and 0 where the task was
      // detached or dropped before it ran.
      EXPECT_LE(Counted::alive, 1);
      if (end == End::TakenAfterRun) {
        ASSERT_TRUE(task.is_ready());
        EXPECT_EQ(Counted::alive, 1);
        // The output taken is a temporary that ends with this statement, after its value was read.
        EXPECT_EQ(std::move(task).take_ready().value, 42);
      }
      // Detached when already complete: no run follows that could destroy the output, so detaching
      // has to see to it.
      if (end == End::DetachedAfterRun) std::move(task).detach();
    }
    EXPECT_EQ(Counted::alive, 0);
  }
  Task<int> outer = executors.foreground.spawn([]() -> Task<int> {
    Gate open;
    open.open = true;
    Counted inner = co_await counted_after(open, 9);
    // Counts while inner is still alive: 9 + 1 = 10. A copy left behind in the awaited coroutine
    // would make it 11.
    co_return inner.value + Counted::alive;
  });
  dispatcher->run_until_parked();
  EXPECT_EQ(std::move(outer).take_ready(), 10) << "the awaited output was moved out and destroyed in its frame";
  EXPECT_EQ(Counted::alive, 0);
}

// Results of four bytes or less are kept in the handle's one word beside the bits that say what
// it holds: every kind of handle, moved and taken, yields the value it was given, bit for bit.
struct Rgb {
  // Three bytes, a size that no built-in integer has on common platforms. The value used below has
  // three different bytes, so one lost or out of place would show.
  unsigned char r, g, b;
  bool operator==(const Rgb&) const = default;
};
enum class Shade : std::uint8_t { Light = 1, Dark = 0xff };

// Left without a definition, so a type added to the list without a value of its own fails to
// compile.
template <typename T>
struct SmallValue;
template <>
struct SmallValue<bool> {
  static bool get() { return true; }
};
template <>
struct SmallValue<std::int8_t> {
  // Negative values check that the sign survives being packed beside other bits.
  static std::int8_t get() { return -7; }
};
template <>
struct SmallValue<std::int16_t> {
  static std::int16_t get() { return -12345; }
};
template <>
struct SmallValue<int> {
  // Only the top bit of the 32 is set, so a value shifted or cut by one bit would come back
  // different.
  static int get() { return std::numeric_limits<int>::min(); }
};
template <>
struct SmallValue<std::uint32_t> {
  static std::uint32_t get() { return 0xfffffffeu; }
};
template <>
struct SmallValue<float> {
  // A negative power of two, which a float holds exactly, so comparing with == is sound.
  static float get() { return -0.5f; }
};
template <>
struct SmallValue<Rgb> {
  static Rgb get() { return Rgb{0xff, 0x01, 0x80}; }
};
template <>
struct SmallValue<Shade> {
  static Shade get() { return Shade::Dark; }
};

template <typename T>
class SmallResultTaskTest : public TaskTest {
 protected:
  static_assert(sizeof(Task<T>) == sizeof(void*), "a small result's handle is one word");
  static Task<T> value_after(Gate& gate) {
    co_await gate;
    co_return SmallValue<T>::get();
  }
  // A frame too large for the slabs, so that its record comes from the heap.
  static Task<T> value_from_large_frame() {
    // The array is used on both sides of the await, so it has to be kept in the coroutine's frame.
    std::array<unsigned char, 2048> room{};
    room.back() = co_await Task<unsigned char>::ready(1);
    // Falls back to T{} if the byte did not survive. That differs from the expected value for
    // every type in the list, so the caller's comparison fails.
    co_return room.back() == 1 ? SmallValue<T>::get() : T{};
  }
};
using SmallResults = ::testing::Types<bool, std::int8_t, std::int16_t, int, std::uint32_t, float, Rgb, Shade>;
// Runs each typed test below once for every type in the list. Their bodies reach fixture members
// through this-> because the base class depends on the type parameter.
TYPED_TEST_SUITE(SmallResultTaskTest, SmallResults);

TYPED_TEST(SmallResultTaskTest, AReadyValueSurvivesMovesAndIsTakenOnce) {
  Task<TypeParam> ready = Task<TypeParam>::ready(SmallValue<TypeParam>::get());
  Task<TypeParam> moved(std::move(ready));
  EXPECT_TRUE(ready.is_empty());
  Task<TypeParam> assigned;
  assigned = std::move(moved);
  EXPECT_TRUE(moved.is_empty());
  ASSERT_TRUE(assigned.is_ready());
  EXPECT_FALSE(assigned.is_spawned());
  EXPECT_EQ(std::move(assigned).take_ready(), SmallValue<TypeParam>::get());
  EXPECT_TRUE(assigned.is_empty());
}

TYPED_TEST(SmallResultTaskTest, AnUnstartedCoroutineMovedAndAwaitedInlineYieldsItsValue) {
  Task<TypeParam> lazy = this->value_from_large_frame();
  Task<TypeParam> moved(std::move(lazy));
  EXPECT_TRUE(lazy.is_empty());
  // The coroutine would finish without waiting for anything, yet it is not ready, because nothing
  // has started it.
  EXPECT_FALSE(moved.is_ready());
  // The comparison is made inside the coroutine, since co_await binds tighter than ==, and a wrong
  // value comes out as false.
  Task<bool> outer = this->executors.foreground.spawn(
      [inner = std::move(moved)]() mutable -> Task<bool> { co_return co_await inner == SmallValue<TypeParam>::get(); });
  this->dispatcher->run_until_parked();
  ASSERT_TRUE(outer.is_ready());
  EXPECT_TRUE(std::move(outer).take_ready());
}

TYPED_TEST(SmallResultTaskTest, ASpawnedTaskMovedAndAwaitedYieldsItsValue) {
  Gate gate;
  Task<TypeParam> spawned = this->executors.foreground.spawn(this->value_after(gate));
  Task<TypeParam> moved(std::move(spawned));
  EXPECT_TRUE(spawned.is_empty());
  EXPECT_TRUE(moved.is_spawned());
  Task<TypeParam> awaited;
  awaited = std::move(moved);
  // Awaits the handle by reference, so the test can look at it afterwards: the await takes the
  // value out and leaves it empty.
  Task<bool> outer = this->executors.foreground.spawn(
      [&]() -> Task<bool> { co_return co_await awaited == SmallValue<TypeParam>::get(); });
  this->dispatcher->run_until_parked();
  EXPECT_FALSE(outer.is_ready());
  gate.release();
  this->dispatcher->run_until_parked();
  ASSERT_TRUE(outer.is_ready());
  EXPECT_TRUE(std::move(outer).take_ready());
  EXPECT_TRUE(awaited.is_empty());

  // The same large frame, this time spawned, so the result comes from a task whose record is on
  // the heap.
  Task<TypeParam> large = this->executors.foreground.spawn(this->value_from_large_frame());
  this->dispatcher->run_until_parked();
  ASSERT_TRUE(large.is_ready());
  EXPECT_EQ(std::move(large).take_ready(), SmallValue<TypeParam>::get());
}

// A handle moved onto another drops what that one held: a spawned task is cancelled, an
// unstarted coroutine destroyed, and the handle that was moved is left empty.
TYPED_TEST(SmallResultTaskTest, AssigningOverAHandleDropsWhatItHeld) {
  Gate gate;
  bool spawned_dropped = false;
  bool lazy_dropped = false;
  bool resumed = false;
  Task<TypeParam> target =
      this->executors.foreground.spawn([&, flag = DropFlag(&spawned_dropped)]() -> Task<TypeParam> {
        co_await gate;
        resumed = true;
        co_return SmallValue<TypeParam>::get();
      });
  this->dispatcher->run_until_parked();
  target = Task<TypeParam>::ready(SmallValue<TypeParam>::get());
  // The gate still holds the cancelled task's waker. Releasing it shows that the wake no longer
  // leads into the coroutine.
  gate.release();
  this->dispatcher->run_until_parked();
  EXPECT_TRUE(spawned_dropped);
  EXPECT_FALSE(resumed);

  // call_owned keeps the closure together with its unstarted coroutine. The flag therefore stays
  // unset until the handle lets go of both.
  target = call_owned([flag = DropFlag(&lazy_dropped)]() -> Task<TypeParam> { co_return TypeParam{}; });
  EXPECT_FALSE(lazy_dropped);
  Task<TypeParam> other = Task<TypeParam>::ready(SmallValue<TypeParam>::get());
  target = std::move(other);
  // Checked without running the dispatcher: an unstarted coroutine belongs to its handle alone and
  // is destroyed during the assignment itself.
  EXPECT_TRUE(lazy_dropped);
  EXPECT_TRUE(other.is_empty());
  EXPECT_EQ(std::move(target).take_ready(), SmallValue<TypeParam>::get());
}

TEST_F(TaskTest, AVoidTaskIsOneWordAndCompletesInEveryKind) {
  static_assert(sizeof(Task<void>) == sizeof(void*));
  int runs = 0;
  Task<void> ready = Task<void>::ready();
  Task<void> spawned = executors.foreground.spawn([&]() -> Task<void> {
    ++runs;
    co_return;
  });
  Task<void> lazy = [](int& count) -> Task<void> {
    ++count;
    co_return;
  }(runs);
  // Awaits a ready task and an unstarted one in turn, while the spawned one runs by itself. The
  // count of 2 comes from the spawned and the unstarted task, as the ready one has no body.
  Task<void> outer =
      executors.foreground.spawn([ready = std::move(ready), lazy = std::move(lazy)]() mutable -> Task<void> {
        co_await ready;
        co_await lazy;
      });
  dispatcher->run_until_parked();
  EXPECT_EQ(runs, 2);
  ASSERT_TRUE(spawned.is_ready());
  ASSERT_TRUE(outer.is_ready());
  // There is no value to take, but the call still empties the handle.
  std::move(spawned).take_ready();
  std::move(outer).take_ready();
  EXPECT_TRUE(spawned.is_empty());
}

// The state word counts 2^23 - 1 references; one more stops the program rather than wrapping.
TEST(TaskReferencesTest, OneReferenceMoreThanTheStateWordCountsStopsTheProgram) {
  // The statement runs in a child process, so the panic does not end the test program. The loop
  // tries to add 2^23 = 8388608 wakers, one more than the limit of 8388607, and the gate's own
  // waker is counted besides, so the limit is certain to be passed.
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
