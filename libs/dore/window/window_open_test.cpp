/*
 * Opens windows on a test platform and checks what the app and the platform record about them.
 * Each test enters the app, passes a window_builder to open_window and keeps the returned handle,
 * whose id then serves to find or compare the window. The first test supplies its own platform
 * window opener; the other two go through the platform and fetch the window from it by id. Root
 * views are plain ProbeViews, since the tests look at ownership, bounds and context and not at
 * drawing.
 */
#include <gtest/gtest.h>

#include "dore/test_support/probe_element.h"

namespace dore {
namespace {

using test::ProbeView;
using test::TestPlatform;
using test::TestPlatformWindow;

struct Model {
  int value = 0;
};

TEST(WindowOpen, EntitiesMadeWhileTheRootViewIsBuiltBelongToTheWindow) {
  auto app = App::create(std::make_shared<TestPlatform>());
  // Gets one entry per new Model, in creation order. The ProbeView made for the root adds none,
  // because the observer is registered for Model alone.
  std::vector<std::optional<AnyWindowHandle>> windows;
  Subscription observing = app->observe_new<Model>(
      [&](Entity<Model>, std::optional<AnyWindowHandle> window, App&) { windows.push_back(window); });
  TestPlatformWindow* platform_window = nullptr;
  std::optional<Entity<Model>> model;
  std::optional<Entity<ProbeView>> root;
  auto opened = app->enter([&](App& app) {
    return app.open_window(
        window_builder(WindowOptions{}, TestPlatformWindow::opener(&platform_window), [&](Window&, App& app) {
          // Runs while open_window is still in progress, so the observer must already see the new
          // window's handle here, before the caller has received it.
          model = app.new_entity<Model>(Model{1});
          root = app.new_entity<ProbeView>(ProbeView{[](Window&, App&) { return into_any_element("root"); }});
          return AnyView::from(*root);
        }));
  });
  ASSERT_TRUE(opened.has_value());
  // Once built, the window is off the stack again.
  app->enter([&](App& app) { model = app.new_entity<Model>(Model{2}); });
  // Model 1 was made inside the root builder and Model 2 in a later enter, so entry 0 must carry
  // the window and entry 1 must be empty.
  ASSERT_EQ(windows.size(), 2u);
  ASSERT_TRUE(windows[0].has_value());
  EXPECT_EQ(windows[0]->id, opened->id);
  EXPECT_FALSE(windows[1].has_value());
  model.reset();
  root.reset();
}

TEST(WindowOpen, ThroughThePlatformOpensItsWindowWithTheRequestedBounds) {
  auto platform = std::make_shared<TestPlatform>();
  auto app = App::create(platform);
  WindowOptions options;
  options.window_bounds =
      WindowBounds{WindowBoundsKind::Windowed, {{Pixels{10}, Pixels{20}}, {Pixels{300}, Pixels{200}}}};
  auto opened = app->enter([&](App& app) {
    return app.open_window(window_builder(options, [&](Window&, App& app) {
      return AnyView::from(
          app.new_entity<ProbeView>(ProbeView{[](Window&, App&) { return into_any_element("root"); }}));
    }));
  });
  ASSERT_TRUE(opened.has_value());
  TestPlatformWindow* window = platform->opened_window(opened->id);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->bounds(), options.window_bounds->bounds);
}

TEST(WindowOpen, ThePlatformReachesTheWindowAndItsAppThroughItsContext) {
  auto platform = std::make_shared<TestPlatform>();
  auto app = App::create(platform);
  int entered = 0;
  auto opened = app->enter([&](App& app) {
    return app.open_window(window_builder(WindowOptions{}, [&](Window&, App& app) {
      return AnyView::from(
          app.new_entity<ProbeView>(ProbeView{[](Window&, App&) { return into_any_element("root"); }}));
    }));
  });
  ASSERT_TRUE(opened.has_value());
  TestPlatformWindow* window = platform->opened_window(opened->id);
  // Set inside the callback and compared after it, so the test proves which window and app were
  // passed, beyond the fact that the callback ran.
  Window* reached = nullptr;
  App* reached_app = nullptr;
  EXPECT_TRUE(window->with_window_context([&](Window& w, App& a) {
    reached = &w;
    reached_app = &a;
    ++entered;
  }));
  EXPECT_EQ(entered, 1);
  ASSERT_NE(reached, nullptr);
  EXPECT_EQ(reached->handle(), std::optional<AnyWindowHandle>(*opened));
  EXPECT_EQ(reached_app, app.get());
}

}  // namespace
}  // namespace dore
