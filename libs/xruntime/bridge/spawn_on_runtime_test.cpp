/*
 * Covers the bridge between runtime threads and a dispatcher that moves only when the test ticks
 * it. Because of that split, a test can place an event, such as a drop, an abort or the runtime's
 * end, before or after the waiter's first poll. Signals hold a runtime future at a known point,
 * and Flag objects report when its closure is destroyed. The last test uses the I/O driver
 * directly, without a runtime.
 */
#include "xruntime/bridge/spawn_on_runtime.h"

#include <gtest/gtest.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "scheduler/test_support/test_dispatcher.h"
#include "scheduler/timer/signal.h"

namespace xruntime {
namespace {

using namespace std::chrono_literals;

// Reports the destruction of whatever owns it. A move empties the source, so temporaries on the
// way into a closure or a task do not set the flag early; only the final holder does.
struct Flag {
  std::atomic<bool>* flag;
  explicit Flag(std::atomic<bool>* f) : flag(f) {}
  Flag(Flag&& other) noexcept : flag(std::exchange(other.flag, nullptr)) {}
  ~Flag() {
    if (flag) flag->store(true);
  }
};

class SpawnOnRuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto created = Runtime::create();
    ASSERT_TRUE(created) << created.error().chain();
    runtime = std::move(*created);
  }
  // Runnables left in the dispatcher's queues hold the scheduler that holds the dispatcher: run
  // them out once the runtime has finished everything, so that nothing outlives the test.
  void TearDown() override {
    runtime.reset();
    dispatcher->run_until_parked();
  }
  // The runtime works on its own threads; the waiters run when the test dispatcher ticks.
  template <typename Done>
  void run_until(Done done) {
    // The condition may depend on runtime threads as well as on queued waiters, so each round runs
    // the queue dry and then sleeps briefly to let the runtime proceed.
    while (!done()) {
      dispatcher->run_until_parked();
      std::this_thread::sleep_for(100us);
    }
  }

  // Declared before the executors, whose initializer uses it.
  std::shared_ptr<scheduler::test::TestDispatcher> dispatcher = std::make_shared<scheduler::test::TestDispatcher>();
  scheduler::test::TestExecutors executors{dispatcher};
  std::unique_ptr<Runtime> runtime;
};

TEST_F(SpawnOnRuntimeTest, OutputOfTheRuntimeFutureReachesTheCaller) {
  Runtime& rt = *runtime;
  // The runtime is passed as a parameter because the coroutine outlives the temporary lambda: a
  // reference parameter is kept in the frame, a capture would not be.
  Task<std::string> task = spawn_on_runtime(rt, executors.background, [](Runtime& r) -> Task<std::string> {
    co_await r.sleep(1ms);
    co_return "rows";
  }(rt));
  run_until([&] { return task.is_ready(); });
  EXPECT_EQ(std::move(task).take_ready(), "rows");
}

// No tick happens before the flag is seen, so the waiter is still unpolled while the runtime
// future runs through its body. The output has to be kept for the waiter until the ticks below let
// it ask.
TEST_F(SpawnOnRuntimeTest, FutureFinishedBeforeTheWaiterIsFirstPolledStillYieldsItsOutput) {
  std::atomic<bool> finished{false};
  Task<int> task = spawn_on_runtime(*runtime, executors.background, [](std::atomic<bool>& done) -> Task<int> {
    done = true;
    co_return 7;
  }(finished));
  while (!finished) std::this_thread::yield();
  run_until([&] { return task.is_ready(); });
  EXPECT_EQ(std::move(task).take_ready(), 7);
}

// A test waiting for the work it started: the runtime counts a task as awaited from its spawn
// until its waiter has taken the output, and not once the waiter is gone.
TEST_F(SpawnOnRuntimeTest, ATaskIsAwaitedUntilItsWaiterTookTheOutput) {
  // The receiver serves as a gate: the future cannot pass its await until the test sends.
  auto [sender, receiver] = scheduler::make_signal();
  std::atomic<bool> finished{false};
  Task<int> task = spawn_on_runtime(*runtime, executors.background,
                                    [](scheduler::SignalReceiver gate, std::atomic<bool>& done) -> Task<int> {
                                      co_await gate;
                                      done = true;
                                      co_return 3;
                                    }(std::move(receiver), finished));
  // Lets the waiter reach its await on the runtime task, which stays unfinished behind the gate.
  dispatcher->run_until_parked();
  EXPECT_TRUE(runtime->has_awaited_tasks());
  sender.send();
  while (!finished) std::this_thread::yield();
  // Finished on the runtime, but the waiter has not run yet: its output is still to come back.
  EXPECT_TRUE(runtime->has_awaited_tasks());
  run_until([&] { return task.is_ready(); });
  // The task being ready means that the waiter has taken the output, which ends the awaited state.
  EXPECT_FALSE(runtime->has_awaited_tasks());
  EXPECT_EQ(std::move(task).take_ready(), 3);

  // Nothing is sent on this signal, so the second task can end only by being dropped.
  auto [never, gate] = scheduler::make_signal();
  {
    Task<void> dropped =
        spawn_on_runtime(*runtime, executors.background,
                         [](scheduler::SignalReceiver gate) -> Task<void> { co_await gate; }(std::move(gate)));
    dispatcher->run_until_parked();
    EXPECT_TRUE(runtime->has_awaited_tasks());
  }
  // Leaving the scope dropped the waiter's task. The condition is polled with ticks because the
  // release need not be complete at the moment the scope ends.
  run_until([&] { return !runtime->has_awaited_tasks(); });
  (void)never;
}

TEST_F(SpawnOnRuntimeTest, DroppingTheTaskBeforeCompletionAbortsTheRuntimeFuture) {
  auto [sender, receiver] = scheduler::make_signal();
  std::atomic<bool> dropped{false};
  std::atomic<bool> finished{false};
  std::atomic<bool> started{false};
  // The receiver and the Flag live in the closure and not in the coroutine frame, so the closure
  // has to exist as long as the coroutine does. Its destruction sets the dropped flag.
  auto work = [&, receiver = std::move(receiver), flag = Flag(&dropped)]() mutable -> Task<void> {
    started = true;
    co_await receiver;
    finished = true;
  };
  {
    Task<void> task = spawn_on_runtime(*runtime, executors.background, scheduler::call_owned(std::move(work)));
    // Makes sure that the abort meets a future that has begun; the tick after it brings the waiter
    // to its await.
    run_until([&] { return started.load(); });
    dispatcher->run_until_parked();
  }
  run_until([&] { return dropped.load(); });
  // Sent only after the closure is known to be destroyed, so a future that had survived the drop
  // would be the only one able to set the finished flag.
  sender.send();
  EXPECT_FALSE(finished.load());
}

TEST_F(SpawnOnRuntimeTest, DetachedTaskLetsTheRuntimeFutureRunToItsEnd) {
  auto [sender, receiver] = scheduler::make_signal();
  std::atomic<bool> finished{false};
  // Here the returned task is detached, not dropped, so the abort guard stays with the waiter, and
  // the future still gets past its gate after the send.
  spawn_on_runtime(*runtime, executors.background,
                   [](scheduler::SignalReceiver gate, std::atomic<bool>& done) -> Task<void> {
                     co_await gate;
                     done = true;
                   }(std::move(receiver), finished))
      .detach();
  dispatcher->run_until_parked();
  sender.send();
  // Also keeps the flag in scope until the detached work has written to it.
  run_until([&] { return finished.load(); });
}

TEST_F(SpawnOnRuntimeTest, DroppingTheRuntimeWhileWaitersStillWaitDoesNotStopTheProgram) {
  std::atomic<bool> dropped{false};
  std::atomic<bool> started{false};
  // The runtime is reached through its own pointer: the test's unique_ptr is reset meanwhile.
  auto slow = [&, rt = runtime.get(), flag = Flag(&dropped)]() -> Task<int> {
    started = true;
    co_await rt->sleep(1h);
    co_return 1;
  };
  // Two kinds of pending work are set up, one in an hour-long sleep and one behind a signal, so
  // that neither can finish by itself during the test.
  Task<int> sleeping = spawn_on_runtime(*runtime, executors.background, scheduler::call_owned(std::move(slow)));
  auto [sender, receiver] = scheduler::make_signal();
  Task<void> queued =
      spawn_on_runtime(*runtime, executors.background,
                       [](scheduler::SignalReceiver gate) -> Task<void> { co_await gate; }(std::move(receiver)));
  run_until([&] { return started.load(); });
  dispatcher->run_until_parked();

  runtime.reset();  // the pending runtime futures are dropped here
  // Checked without polling: the reset must have destroyed the pending futures by the time it
  // returns.
  EXPECT_TRUE(dropped.load());
  sender.send();
  // A waiter resumed with a join error would panic in wait_for_runtime, so getting past this tick
  // is part of the check.
  dispatcher->run_until_parked();  // the waiters are not woken with a failure
  EXPECT_FALSE(sleeping.is_ready());
  EXPECT_FALSE(queued.is_ready());
}

// A detached task awaiting a runtime task that the runtime's end dropped stays pending, and goes
// (its frame is destroyed) instead of being kept for good by the waiter's join state.
TEST_F(SpawnOnRuntimeTest, ADetachedTaskAwaitingARuntimeTaskDroppedAtTheRuntimesEndGoes) {
  std::atomic<bool> started{false};
  std::atomic<bool> awaiter_dropped{false};
  // Tells the two ways out apart: destroying the awaiting task sets only its Flag, while resuming
  // it would set this as well.
  bool resumed = false;
  auto slow = [&, rt = runtime.get()]() -> Task<void> {
    started = true;
    co_await rt->sleep(1h);
  };
  Task<void> waiter = spawn_on_runtime(*runtime, executors.background, scheduler::call_owned(std::move(slow)));
  // The awaiting closure owns both the Flag and the waiter's task. Once detached, no variable of
  // the test holds it, so the Flag can be set only if the executor side lets go of it.
  executors.foreground
      .spawn([&, flag = Flag(&awaiter_dropped), waiter = std::move(waiter)]() mutable -> Task<void> {
        co_await waiter;
        resumed = true;
      })
      .detach();
  run_until([&] { return started.load(); });
  // Brings the foreground task to its await before the runtime is taken away.
  dispatcher->run_until_parked();

  runtime.reset();
  dispatcher->run_until_parked();
  EXPECT_FALSE(resumed);
  EXPECT_TRUE(awaiter_dropped.load());
}

TEST_F(SpawnOnRuntimeTest, AbortedJoinHandleReportsCancelled) {
  auto [sender, receiver] = scheduler::make_signal();
  JoinHandle<int> join = runtime->spawn([](scheduler::SignalReceiver gate) -> Task<int> {
    co_await gate;
    co_return 1;
  }(std::move(receiver)));
  // Aborting settles the join at once. The result can be polled right away, with no waiter and no
  // tick involved.
  join.abort_handle().abort();
  // Must hold before poll_resume, which takes the result out.
  ASSERT_TRUE(join.poll_ready());
  JoinResult<int> result = join.poll_resume();
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().describe(), "task was cancelled");
}

TEST_F(SpawnOnRuntimeTest, DroppingTheTaskBeforeItsWaiterFirstRanAbortsTheRuntimeFuture) {
  auto [sender, receiver] = scheduler::make_signal();
  std::atomic<bool> dropped{false};
  std::atomic<bool> finished{false};
  // There is no started flag here, as the abort may arrive before or after the runtime first polls
  // the future; the closure has to go in both cases.
  auto work = [&, receiver = std::move(receiver), flag = Flag(&dropped)]() mutable -> Task<void> {
    co_await receiver;
    finished = true;
  };
  // The waiter is queued on the pool and never polled before its task goes.
  { Task<void> task = spawn_on_runtime(*runtime, executors.background, scheduler::call_owned(std::move(work))); }
  // No tick came between spawn and drop, so the waiter's body has not run. The abort comes from
  // the guard held as an argument in its unstarted frame.
  dispatcher->run_until_parked();
  run_until([&] { return dropped.load(); });
  sender.send();
  EXPECT_FALSE(finished.load());
}

TEST_F(SpawnOnRuntimeTest, DroppingTheRuntimeBeforeAWaiterFirstRanLeavesTheWaiterPending) {
  std::atomic<bool> started{false};
  Task<int> task = spawn_on_runtime(*runtime, executors.background, [](std::atomic<bool>& s, Runtime& r) -> Task<int> {
    s = true;
    co_await r.sleep(1h);
    co_return 1;
  }(started, *runtime));
  // Waits without ticking conditions on the waiter itself: only the runtime future's start matters
  // here.
  run_until([&] { return started.load(); });
  // As at quit: the App's globals, which hold the runtime, go while the waiter is still queued.
  runtime.reset();
  dispatcher->run_until_parked();
  // The runtime's end is not delivered as a join error, so the waiter neither yields a value nor
  // panics.
  EXPECT_FALSE(task.is_ready());
}

// Builds the waiter by hand, as spawn_on_runtime would, because that function keeps the join
// handle to itself and this case needs an abort handle of its own. The first tick parks the waiter
// on the join, the abort makes the join fail, and the second tick resumes the waiter, which
// panics.
void cancel_a_runtime_task_under_its_waiter() {
  auto runtime = std::move(*Runtime::create());
  auto dispatcher = std::make_shared<scheduler::test::TestDispatcher>();
  scheduler::test::TestExecutors executors(dispatcher);
  auto [sender, receiver] = scheduler::make_signal();
  JoinHandle<int> join = runtime->spawn([](scheduler::SignalReceiver gate) -> Task<int> {
    co_await gate;
    co_return 1;
  }(std::move(receiver)));
  // Taken before the join handle is moved into the waiter.
  AbortHandle<int> abort = join.abort_handle();
  detail::AbortOnDrop<int> abort_on_drop(join.abort_handle());
  Task<int> waiter = executors.background.spawn(detail::wait_for_runtime(std::move(abort_on_drop), std::move(join)));
  dispatcher->run_until_parked();
  abort.abort();
  dispatcher->run_until_parked();
}

TEST(SpawnOnRuntimeDeathTest, RuntimeTaskCancelledUnderItsWaiterStopsTheProgram) {
  // The whole setup runs inside the death test's child, so the runtime's threads belong to the
  // process that ends.
  EXPECT_DEATH(cancel_a_runtime_task_under_its_waiter(), "The async runtime failed to run a task: task was cancelled");
}

TEST(IoDriverTest, ReadinessAndTimeoutCallbacksRunOnTheDriverThread) {
  auto driver = std::move(*IoDriver::create());
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::promise<std::uint32_t> readable;
  // The callback reads the byte so that the pipe is no longer readable. Another call would set the
  // promise a second time, which throws.
  ASSERT_TRUE(driver->watch(fds[0], EPOLLIN, [&](int, std::uint32_t events) {
    char byte;
    (void)::read(fds[0], &byte, 1);
    readable.set_value(events);
  }));
  ASSERT_EQ(::write(fds[1], "x", 1), 1);
  // The event mask may carry further bits, so only the wanted one is tested.
  EXPECT_TRUE(readable.get_future().get() & EPOLLIN);
  // The watch is removed while the descriptor is still open.
  driver->unwatch(fds[0]);

  std::promise<void> timed_out;
  driver->set_timeout(1ms, [&] { timed_out.set_value(); });
  timed_out.get_future().wait();
  // The callbacks refer to promises declared after the driver, which are destroyed before it, so
  // the driver is stopped first.
  driver->stop();
  ::close(fds[0]);
  ::close(fds[1]);
}

}  // namespace
}  // namespace xruntime
