/*
 * Checks that a task spawned by a ForegroundExecutor runs and is dropped only on the thread that
 * spawned it. The dispatcher stores each runnable instead of running it, so a test can hand it to
 * a second thread, which must end the program with the spawn location in the message, or run it on
 * its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "scheduler/executor/foreground_executor.h"

namespace scheduler {
namespace {

// Keeps what it is given so the test can run or drop it on a thread of its choice.
class CapturingDispatcher final : public PlatformDispatcher {
 public:
  // True on whichever thread asks, so this answer cannot tell the spawning thread from another.
  bool is_main_thread() override { return true; }
  void dispatch(Runnable runnable, Priority) override { runnables.push_back(std::move(runnable)); }
  void dispatch_on_main_thread(Runnable runnable, Priority) override { runnables.push_back(std::move(runnable)); }
  void dispatch_after(Duration, Runnable runnable) override { runnables.push_back(std::move(runnable)); }
  void spawn_realtime(Runnable work) override { runnables.push_back(std::move(work)); }
  Instant now() override { return {}; }
  std::vector<Runnable> runnables;
};

// Never suspends once started, so a single run completes it.
Task<void> nothing() { co_return; }

TEST(ThreadBoundDeathTest, MainThreadTaskPolledOnAnotherThreadStopsTheProgram) {
  // The statement runs in a child process, so the dispatcher, executor and task are made inside
  // it. The join keeps that process waiting while the second thread polls; finishing without dying
  // would fail the test.
  EXPECT_DEATH(
      {
        auto dispatcher = std::make_shared<CapturingDispatcher>();
        ForegroundExecutor executor(std::make_shared<PlatformScheduler>(*dispatcher));
        Task<void> task = executor.spawn(nothing());
        std::thread([&] { std::move(dispatcher->runnables.front()).run(); }).join();
      },
      "local task polled by a thread that didn't spawn it. Task spawned at .*thread_bound_test.cpp:[0-9]+");
}

TEST(ThreadBoundDeathTest, MainThreadTaskDroppedOnAnotherThreadStopsTheProgram) {
  // reset() drops the runnable without running it, which reaches the check on dropping rather than
  // the one on polling.
  EXPECT_DEATH(
      {
        auto dispatcher = std::make_shared<CapturingDispatcher>();
        ForegroundExecutor executor(std::make_shared<PlatformScheduler>(*dispatcher));
        Task<void> task = executor.spawn(nothing());
        std::thread([&] { dispatcher->runnables.front().reset(); }).join();
      },
      "local task dropped by a thread that didn't spawn it. Task spawned at .*thread_bound_test.cpp:[0-9]+");
}

TEST(ThreadBoundTest, MainThreadTaskRunsOnItsOwnThread) {
  auto dispatcher = std::make_shared<CapturingDispatcher>();
  ForegroundExecutor executor(std::make_shared<PlatformScheduler>(*dispatcher));
  Task<void> task = executor.spawn(nothing());
  std::move(dispatcher->runnables.front()).run();
  EXPECT_TRUE(task.is_ready());
}

}  // namespace
}  // namespace scheduler
