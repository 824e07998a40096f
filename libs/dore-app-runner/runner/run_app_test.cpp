/*
 * Drives `run_app` and QuitSignals over a test platform, checking the App's lifetime and that real
 * signals reach the main thread.
 */
#include "dore-app-runner/runner/run_app.h"

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "dore-app-runner/runner/quit_signals.h"
#include "dore/test_support/pump_until.h"
#include "dore/test_support/test_platform.h"

namespace dore_app_runner {
namespace {

scheduler::Task<void> nothing() { co_return; }

TEST(RunApp, RunsTheInitialisationOnceBeforeTheLoopAndReleasesTheApp) {
  auto platform = std::make_shared<dore::test::TestPlatform>();
  // Weak, so that the test does not itself keep the App alive.
  std::weak_ptr<dore::App> seen;
  int runs = 0;
  bool quit_observed = false;
  run_app(platform, [&](dore::App& app) {
    ++runs;
    seen = app.weak_from_this();
    app.on_app_quit([&](dore::App&) {
         quit_observed = true;
         return nothing();
       })
        .detach();
  });
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(quit_observed) << "the loop's end shut the App down";
  EXPECT_TRUE(seen.expired()) << "released when run_app returns";
}

TEST(QuitSignals, TerminationSignalsRunTheCallbackOnTheMainThread) {
  // Must precede the `kill` calls: an unblocked SIGTERM would end the test process.
  auto signals = QuitSignals::block();
  auto platform = std::make_shared<dore::test::TestPlatform>();
  std::atomic<int> calls{0};
  bool on_main = false;
  signals.watch(platform->foreground_executor(), [&] {
    // Written before the atomic count goes up, so whoever sees the new count sees this value too.
    on_main = platform->dispatcher().is_main_thread();
    ++calls;
  });
  ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
  EXPECT_TRUE(dore::test::pump_until(platform->dispatcher(), [&] { return calls == 1; }));
  ASSERT_EQ(::kill(::getpid(), SIGINT), 0);
  EXPECT_TRUE(dore::test::pump_until(platform->dispatcher(), [&] { return calls == 2; }));
  EXPECT_TRUE(on_main);
  // `signals` is declared first and destroyed last; stopping here ends the watcher before the
  // locals its callback refers to are gone.
  signals.stop();
}

}  // namespace
}  // namespace dore_app_runner
