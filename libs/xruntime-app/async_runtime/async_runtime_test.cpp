/*
 * Exercises the path from the UI to the runtime and back: work runs on runtime threads, while
 * waiters and continuations advance only when the test ticks the dispatcher. The fixture creates
 * the App and calls init, and run_until_ready alternates ticks with short sleeps until a task has
 * its output. Later tests change the order of events, removing the App before a continuation runs,
 * spawning during quit, or leaving out init.
 */
#include "xruntime-app/async_runtime/async_runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "dore/test_support/test_platform.h"
#include "xlog/log/log.h"

namespace xruntime_app {
namespace {

using xruntime::Runtime;

using namespace std::chrono_literals;
using scheduler::Task;

struct Counter {
  int value = 0;
};

class AsyncRuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = dore::App::create(platform);
    init(*app);
  }
  // The runtime works on its own threads; waiters and continuations run when the dispatcher ticks.
  template <typename T>
  void run_until_ready(Task<T>& task) {
    // Ticking alone is not enough, because the output may still be in the making on a runtime
    // thread; the sleep gives that thread time before the next tick.
    while (!task.is_ready()) {
      platform->dispatcher().run_until_parked();
      std::this_thread::sleep_for(100us);
    }
  }
  // The text is taken by value so that the coroutine frame owns it across the sleep; the runtime
  // is only referenced and must outlive the task.
  static Task<std::string> fetch(Runtime& runtime, std::string what) {
    co_await runtime.sleep(1ms);
    co_return what + " fetched";
  }

  // Declared before the App, and therefore destroyed after it.
  std::shared_ptr<dore::test::TestPlatform> platform = std::make_shared<dore::test::TestPlatform>();
  std::shared_ptr<dore::App> app;
};

TEST_F(AsyncRuntimeTest, ContinuationRunsOnTheMainThreadWithTheOutput) {
  auto counter = app->new_entity<Counter>(Counter{});
  Runtime& runtime = AsyncRuntime::global(*app).runtime();
  // The continuation's return value becomes the output of the task: "models fetched" has 14
  // characters, so the task yields 14.
  auto task = spawn_on_runtime_task(*app, fetch(runtime, "models"), [counter](std::string text, dore::AsyncApp& cx) {
    EXPECT_TRUE(cx.foreground_executor().dispatcher().is_main_thread());
    auto updated = cx.update_entity(counter, [](Counter& c, dore::Context<Counter>&) { c.value += 1; });
    EXPECT_TRUE(updated);
    return text.size();
  });
  run_until_ready(task);
  EXPECT_EQ(std::move(task).take_ready(), std::string("models fetched").size());
  EXPECT_EQ(app->read(counter).value, 1);
}

TEST_F(AsyncRuntimeTest, ChainedStepEndsWithTheErrorOfTheTaskItAwaits) {
  bool runtime_work_done = false;
  // The awaited task is already finished with 3; the continuation ignores that value and turns the
  // step into a failure.
  auto failing_check = spawn_on_runtime_task(*app, Task<int>::ready(3), [](int, dore::AsyncApp&) -> vara::Result<int> {
    return vara::fail("too many threads");
  });
  // State comes in through parameters, which are stored in the coroutine frame. Captures would go
  // with the temporary lambda while the coroutine is still suspended.
  auto chained = [](Task<vara::Result<int>> check, bool* done) -> Task<vara::Result<int>> {
    auto checked = co_await check;
    // On an error this ends the coroutine with that same error, so the flag below stays false and
    // no limit is computed.
    int limit = CO_TRY(std::move(checked));
    *done = true;
    co_return limit + 1;
  }(std::move(failing_check), &runtime_work_done);
  auto task = spawn_on_runtime(*app, std::move(chained));
  run_until_ready(task);
  auto result = std::move(task).take_ready();
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(), "too many threads");
  EXPECT_FALSE(runtime_work_done);
}

TEST_F(AsyncRuntimeTest, ContinuationAfterTheAppIsGoneSeesItReleased) {
  std::atomic<bool> go{false};
  auto work = [](std::atomic<bool>& start) -> Task<std::string> {
    while (!start.load()) std::this_thread::sleep_for(100us);  // holds one worker until the test lets go
    co_return "rows";
  }(go);
  auto task = spawn_on_runtime_task(*app, std::move(work), [](std::string, dore::AsyncApp& cx) -> vara::Result<int> {
    auto updated = cx.update([](dore::App&) { return 1; });
    if (!updated) return vara::Unexpected(updated.error());
    return *updated;
  });
  // The waiter and the continuation park; the runtime finishes and wakes the waiter; then the App
  // (and its runtime) goes away before the continuation runs.
  platform->dispatcher().run_until_parked();
  // With the worker still held and nothing queued, the next entry to appear in the pool queue is
  // the waiter being woken by the finished work.
  ASSERT_EQ(platform->dispatcher().queued_pool(), 0u);
  go.store(true);
  while (platform->dispatcher().queued_pool() == 0) std::this_thread::sleep_for(100us);
  // The wake is queued but has not been ticked, so the continuation is certain to run after the
  // App has gone.
  app.reset();
  run_until_ready(task);
  auto result = std::move(task).take_ready();
  ASSERT_FALSE(result);
  // The failed access through the AsyncApp is passed on as the continuation's own result and
  // arrives here as the task's output.
  EXPECT_EQ(result.error().message(), "app was released");
}

class CapturingSink : public xlog::Sink {
 public:
  std::vector<std::string> lines;
  void write_line(std::string_view line) override { lines.emplace_back(line); }
};

TEST_F(AsyncRuntimeTest, SpawningAfterQuitBeganLogsAndStillRuns) {
  auto sink = std::make_shared<CapturingSink>();
  xlog::install_for_test(sink);
  Runtime& runtime = AsyncRuntime::global(*app).runtime();
  // A quit observer spawns while the App waits for the quit observers, as the database close does.
  std::optional<Task<std::string>> spawned;
  auto subscription = app->on_app_quit([&](dore::App& quitting) {
    return [](dore::App& a, Runtime& rt, std::optional<Task<std::string>>& out) -> Task<void> {
      // The task is moved out to the test's variable because dropping it at the end of the
      // observer would abort the fetch.
      out.emplace(spawn_on_runtime_task(a, fetch(rt, "db"), [](std::string text, dore::AsyncApp&) { return text; }));
      co_return;
    }(quitting, runtime, spawned);
  });
  // The observer has run by the time this returns, so the optional is filled below.
  app->shutdown();
  ASSERT_TRUE(spawned);
  run_until_ready(*spawned);
  EXPECT_EQ(std::move(*spawned).take_ready(), "db fetched");
  xlog::uninstall_for_test();
  ASSERT_FALSE(sink->lines.empty());
  // Spawning this late is reported in the log but not refused: the output was already checked
  // above.
  EXPECT_NE(sink->lines[0].find("Can't spawn on main thread after on_app_quit"), std::string::npos) << sink->lines[0];
}

TEST(AsyncRuntimeDeathTest, UsingTheRuntimeBeforeInitStopsTheProgram) {
  auto platform = std::make_shared<dore::test::TestPlatform>();
  auto app = dore::App::create(platform);
  // No init was called, so the lookup finds no global. The pattern leaves room for a namespace in
  // front of the type name.
  EXPECT_DEATH(AsyncRuntime::global(*app), "no global of type .*AsyncRuntime");
}

}  // namespace
}  // namespace xruntime_app
