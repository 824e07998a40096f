/*
 * Takes an App through quitting, opening and closing windows, running spawned tasks and being
 * released, while the test controls time and the log. Most tests share a fixture whose App comes
 * from AppManager::create over a TestPlatform; that platform's dispatcher owns the clock that
 * timers wait on, and a capturing sink collects log lines for counting. An empty `enter` serves as
 * a way to let the App settle pending work before a check. The later tests build their own App,
 * since they need to destroy it while weak or async handles remain, or to see the program stop.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "dore/app/app.h"
#include "dore/app/app_manager.h"
#include "dore/test_support/test_platform.h"
#include "dore/test_support/test_window.h"
#include "xlog/log/log.h"

namespace dore {
namespace {

using namespace std::chrono_literals;

class CapturingSink : public xlog::Sink {
 public:
  void write_line(std::string_view line) override {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
  }
  // Counts the lines that contain `text`, not its occurrences: a line holding it twice adds 1.
  int count(std::string_view text) {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& line : lines_) n += line.find(text) != std::string::npos;
    return n;
  }

 private:
  // Guards `lines_`, so that writing and counting may happen on different threads.
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

struct Model {
  int value = 0;
};

class LifecycleTest : public ::testing::Test {
 protected:
  // gtest constructs the members before SetUp and destroys them after TearDown, so the sink does
  // not see what the App logs while it is created or destroyed.
  void SetUp() override { xlog::install_for_test(sink); }
  void TearDown() override { xlog::uninstall_for_test(); }

  test::TestWindow& open_window() {
    test::TestWindow* window = nullptr;
    EXPECT_TRUE(app->open_window(test::TestWindow::builder(&window)).has_value());
    return *window;
  }

  std::shared_ptr<CapturingSink> sink = std::make_shared<CapturingSink>();
  std::shared_ptr<test::TestPlatform> platform = std::make_shared<test::TestPlatform>();
  // Declared after `platform`, which its initialiser reads; members are initialised in declaration
  // order.
  std::shared_ptr<App> app = AppManager::create(platform);
};

TEST_F(LifecycleTest, QuitObserversRunOnceInSubscriptionOrderAndAPromptOneLeavesNoLog) {
  std::vector<std::string> order;
  auto first = app->on_app_quit([&](App&) -> Task<void> {
    order.push_back("first");
    return Task<void>::ready();
  });
  auto second = app->on_app_quit([&](App& app) -> Task<void> {
    order.push_back("second");
    // 50ms is within the time shutdown allows: the tests here show 60ms finishing and 150ms being
    // cut off.
    return app.background_executor().timer(50ms);
  });
  app->enter([](App& app) { app.shutdown(); });
  // The first shutdown used up the observers, so this one adds nothing to `order`.
  app->enter([](App& app) { app.shutdown(); });
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(sink->count("timed out waiting on app_will_quit"), 0);
  // The flag reads true inside a quit observer, as a later test shows, and false again once
  // shutdown has returned.
  EXPECT_FALSE(app->is_quitting());
}

TEST_F(LifecycleTest, AQuitObserverSlowerThanTheLimitIsDroppedWithAnErrorLine) {
  bool finished = false;
  auto slow = app->on_app_quit([&](App& app) -> Task<void> {
    // The coroutine takes its state as parameters because the lambda object dies at the end of
    // this return statement, while the coroutine is still suspended. Parameters live in the
    // coroutine frame; captures would be gone when the timer resumes it. `finished` is a reference
    // to a local of the test, which outlives the task.
    return [](scheduler::BackgroundExecutor background, bool& finished) -> Task<void> {
      co_await background.timer(150ms);
      finished = true;
    }(app.background_executor(), finished);
  });
  auto& window = open_window();
  (void)window;
  app->enter([](App& app) { app.shutdown(); });
  EXPECT_EQ(sink->count("timed out waiting on app_will_quit"), 1);
  EXPECT_FALSE(finished);
  EXPECT_TRUE(app->windows().empty()) << "windows are dropped at shutdown";
  // Moves the clock well past the 150ms timer: a coroutine that was still alive would resume now
  // and set `finished`.
  platform->dispatcher().advance_clock(1s);
  EXPECT_FALSE(finished) << "the unfinished future was dropped";
}

TEST_F(LifecycleTest, QuitObserversAreAwaitedTogetherSoTwoOfSixtyMillisecondsFitTheLimit) {
  std::vector<std::string> finished;
  auto observe = [&](std::string name) {
    return app->on_app_quit([&finished, name](App& app) -> Task<void> {
      return
          [](scheduler::BackgroundExecutor background, std::vector<std::string>& done, std::string name) -> Task<void> {
            co_await background.timer(60ms);
            done.push_back(name);
          }(app.background_executor(), finished, name);
    });
  };
  auto first = observe("first");
  auto second = observe("second");
  const auto start = platform->dispatcher().now();
  app->enter([](App& app) { app.shutdown(); });
  EXPECT_EQ(finished, (std::vector<std::string>{"first", "second"}));
  // Awaited one after the other, the two timers would take 60 + 60 = 120ms; started together they
  // end after 60ms.
  EXPECT_EQ(platform->dispatcher().now() - start, 60ms);
  EXPECT_EQ(sink->count("timed out waiting on app_will_quit"), 0);
}

TEST_F(LifecycleTest, ASpawnAfterQuitBeganLogsAnErrorAndStillRuns) {
  bool spawned_ran = false;
  auto observer = app->on_app_quit([&](App& app) -> Task<void> {
    return [](App& app, bool& ran) -> Task<void> {
      EXPECT_TRUE(app.is_quitting());
      // The task is detached, so the observer's own future can finish without waiting for it.
      app.spawn([&ran](AsyncApp) -> Task<void> {
           ran = true;
           co_return;
         })
          .detach();
      co_return;
    }(app, spawned_ran);
  });
  // Taken before shutdown, so that the count of 1 below belongs to the spawn made inside the
  // observer.
  EXPECT_EQ(sink->count("Can't spawn on main thread after on_app_quit"), 0);
  app->enter([](App& app) { app.shutdown(); });
  // Runs the dispatcher until nothing is ready, giving the detached task its turn before
  // `spawned_ran` is checked.
  platform->dispatcher().run_until_parked();
  EXPECT_EQ(sink->count("Can't spawn on main thread after on_app_quit"), 1);
  EXPECT_TRUE(spawned_ran);
}

TEST_F(LifecycleTest, ClosingOneOfTwoWindowsKeepsRunningAndClosingTheLastAsksToQuitAfterTheObservers) {
  auto& a = open_window();
  auto& b = open_window();
  std::vector<std::string> events;
  auto closed = app->on_window_closed([&](WindowLike&, App&) {
    // Recording the number of quit requests at the time of the call is what proves the order: if
    // the App asked to quit before telling the observers, the second entry would read "quit
    // requests=1".
    events.push_back("closed, quit requests=" + std::to_string(platform->quit_requests()));
  });
  a.close();
  // Lets the App process the close: after this the window is out of `windows()` and the observer
  // has run.
  app->enter([](App&) {});
  EXPECT_EQ(platform->quit_requests(), 0);
  EXPECT_EQ(app->windows().size(), 1u);
  b.close();
  app->enter([](App&) {});
  EXPECT_EQ(events, (std::vector<std::string>{"closed, quit requests=0", "closed, quit requests=0"}));
  EXPECT_EQ(platform->quit_requests(), 1);
}

TEST_F(LifecycleTest, WindowsRequestedInOneUpdateOpenNewestFirst) {
  std::vector<std::string> opened;
  auto request = [&](std::string name) {
    // The builder notes its name when the App runs it, so `opened` holds the order of creation,
    // not of the requests. It captures `name` by value because it may run after `request` has
    // returned.
    return WindowBuilder{name, [&opened, name](App&, WindowId id) -> vara::Result<std::unique_ptr<WindowLike>> {
                           opened.push_back(name);
                           return std::unique_ptr<WindowLike>(std::make_unique<test::TestWindow>(id));
                         }};
  };
  app->enter([&](App& app) {
    app.request_window(request("A"));
    app.request_window(request("B"));
  });
  EXPECT_EQ(opened, (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(app->windows().size(), 2u);
}

TEST_F(LifecycleTest, AReleasedWindowIdIsReusedWithANewVersion) {
  auto& window = open_window();
  // Copied by value, since `window` must not be used once the window is closed and released.
  WindowId first = window.window_handle().id;
  EXPECT_EQ(first, (WindowId{1, 1}));
  window.close();
  app->flush_pending_windows();
  auto& again = open_window();
  // Index 1 is handed out again, but its version went from 1 to 3, so an id kept from the closed
  // window does not equal the new one.
  EXPECT_EQ(again.window_handle().id, (WindowId{1, 3}));
}

TEST_F(LifecycleTest, ATaskSpawnedFromAContextUpdatesItsEntityAfterATimer) {
  auto model = app->new_entity<Model>(Model{});
  model.update(*app, [](Model&, Context<Model>& cx) {
    // The task holds the model weakly, so waiting does not keep it alive; it upgrades only after
    // the timer and ends quietly if the entity is gone by then.
    cx.spawn([](WeakEntity<Model> self, AsyncApp cx) -> Task<void> {
        co_await cx.background_executor().timer(1s);
        auto entity = self.upgrade();
        if (!entity) co_return;
        (void)cx.update_entity(*entity, [](Model& m, Context<Model>& cx) {
          m.value = 5;
          cx.notify();
        });
      }).detach();
  });
  int notified = 0;
  auto sub = app->observe(model, [&](Entity<Model>, App&) { ++notified; });
  // Settles the App before the clock moves. The 1s timer has not fired, so the value is still 0
  // and any notify counted later comes from the task.
  app->enter([](App&) {});
  EXPECT_EQ(model.read(*app).value, 0);
  platform->dispatcher().advance_clock(1s);
  EXPECT_EQ(model.read(*app).value, 5);
  EXPECT_EQ(notified, 1) << "the task's entry flushed the notify";
}

TEST_F(LifecycleTest, DetachedFailuresAreLoggedUnderTheCallersComponent) {
  // Nobody awaits this task, so the log line is the only trace of its failure.
  app->detach_and_log_err([]() -> Task<vara::Result<int>> { co_return vara::fail("disk full"); }());
  platform->dispatcher().run_until_parked();
  EXPECT_EQ(sink->count("disk full"), 1);
}

TEST_F(LifecycleTest, KeyboardLayoutObserversHearOfChangesWhileTheyAnswerTrue) {
  std::vector<std::string> layouts;
  auto sub = app->on_keyboard_layout_change([&](App& app) {
    layouts.push_back(app.keyboard_layout());
    // The answer decides whether the observer stays: after "de" the size is 1 and it is kept,
    // after "fr" it is 2 and it is removed. "us" therefore goes unheard, though the App's own
    // layout still changes.
    return layouts.size() < 2;
  });
  platform->change_keyboard_layout("de");
  platform->change_keyboard_layout("fr");
  platform->change_keyboard_layout("us");
  EXPECT_EQ(layouts, (std::vector<std::string>{"de", "fr"}));
  EXPECT_EQ(app->keyboard_layout(), "us");
}

TEST(WeakApp, AccessAfterTheAppIsGoneFailsWithAppWasReleased) {
  WeakApp weak;
  {
    // `app` is the only strong owner, so the end of the block destroys the App and `weak` can no
    // longer reach it.
    auto app = App::create(std::make_shared<test::TestPlatform>());
    weak = app->weak();
    auto value = weak.update([](App&) { return 3; });
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, 3);
  }
  auto gone = weak.update([](App&) { return 3; });
  ASSERT_FALSE(gone.has_value());
  EXPECT_EQ(gone.error().message(), "app was released");
}

TEST(WeakAppDeath, AsyncOperationsOutlivingTheAppStop) {
  std::optional<AsyncApp> cx;
  {
    auto app = App::create(std::make_shared<test::TestPlatform>());
    cx.emplace(app->to_async());
  }
  // Unlike WeakApp::update, which returns an error, an AsyncApp stops the program when its App is
  // gone. EXPECT_DEATH runs the call in a child process and matches its error output.
  EXPECT_DEATH(cx->new_entity<Model>(Model{}), "app was released before async operation completed");
}

TEST(WeakAppDeath, EnteringTheAppWhileItIsEnteredStops) {
  auto app = App::create(std::make_shared<test::TestPlatform>());
  // Entering does not nest: code that was handed an `App&` has to use it directly instead of
  // calling `enter` again.
  EXPECT_DEATH(app->enter([](App& app) { app.enter([](App&) {}); }), "App is already borrowed");
}

TEST(AppManager, RunsInitialisationThenShutsDownWhenTheLoopEnds) {
  auto platform = std::make_shared<test::TestPlatform>();
  std::vector<std::string> order;
  // Held outside the callback so that the subscription outlasts initialisation and still exists
  // when the loop ends.
  std::optional<Subscription> quit;
  WeakApp weak;
  AppManager::run(platform, [&](App& app) {
    order.push_back("init");
    weak = app.weak();
    quit.emplace(app.on_app_quit([&](App&) -> Task<void> {
      order.push_back("quit observer");
      return Task<void>::ready();
    }));
  });
  EXPECT_EQ(order, (std::vector<std::string>{"init", "quit observer"}));
  EXPECT_EQ(weak.upgrade(), nullptr) << "the App is released when the loop returns";
}

}  // namespace
}  // namespace dore
