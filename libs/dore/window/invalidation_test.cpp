/*
 * Checks what makes a window dirty and what a platform frame request then does with it. Entities
 * read while rendering tie a window to their notifications; a refresh, a resize or an animation
 * request also leads to a redraw. Drawing and presenting are counted separately, because a clean
 * window may still have to present. The tests compare against counts taken after the fixture's
 * first draw, and InputRate is also tested alone with made-up times.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dore/element/empty.h"
#include "dore/test_support/probe_element.h"

namespace dore {
namespace {

using test::ProbeView;
using test::WindowFixture;

struct Model {
  int value = 0;
};

// Only entities read during the last draw count: the window ignores a notification from a model
// its render callback never touched.
TEST(Invalidation, NotifyingAnEntityTheFrameReadDirtiesTheWindow) {
  std::optional<Entity<Model>> model;
  std::optional<Entity<Model>> unread;
  WindowFixture fx([&](Window&, App& app) {
    if (model) (void)app.read(*model);
    return into_any_element(Empty{});
  });
  model = fx.app->new_entity<Model>(Model{});
  unread = fx.app->new_entity<Model>(Model{});
  // Both models were created after the first draw, so one more frame is needed for the callback to
  // read the first of them.
  fx.window->refresh();
  fx.frame();
  int renders = fx.renders();
  EXPECT_FALSE(fx.window->is_dirty());

  fx.app->notify(unread->entity_id());
  EXPECT_FALSE(fx.window->is_dirty());
  fx.frame();
  EXPECT_EQ(fx.renders(), renders);

  fx.app->notify(model->entity_id());
  EXPECT_TRUE(fx.window->is_dirty());
  fx.frame();
  EXPECT_EQ(fx.renders(), renders + 1);
}

TEST(Invalidation, AViewNotifiedDuringADrawIsShownByTheNextFrame) {
  bool notify_while_drawing = false;
  WindowFixture fx([&](Window& window, App& app) {
    if (notify_while_drawing) {
      // Cleared before notifying, so that the extra render does not notify again and set off
      // another one.
      notify_while_drawing = false;
      app.notify(window.current_view());
    }
    return into_any_element(Empty{});
  });
  int renders = fx.renders();
  notify_while_drawing = true;
  fx.window->refresh();
  fx.frame();
  // The notification came while the frame was being drawn; the window stayed dirty, so the flush
  // after the frame drew it again, once.
  EXPECT_EQ(fx.renders(), renders + 2);
  EXPECT_FALSE(fx.window->is_dirty());
  fx.frame();
  EXPECT_EQ(fx.renders(), renders + 2);
}

// The callback refreshes in the middle of the first draw, yet the window ends clean. The same call
// outside a draw marks it dirty.
TEST(Invalidation, RefreshDuringADrawDoesNothing) {
  WindowFixture fx([&](Window& window, App&) {
    window.refresh();
    return into_any_element(Empty{});
  });
  EXPECT_FALSE(fx.window->is_dirty());
  fx.window->refresh();
  EXPECT_TRUE(fx.window->is_dirty());
  EXPECT_TRUE(fx.window->refreshing());
}

TEST(RequestFrame, DrawsOnlyWhenDirtyAndPresentsWhatIsPending) {
  WindowFixture fx([](Window&, App&) { return into_any_element(Empty{}); });
  test::TestPlatformWindow& platform = *fx.platform_window;
  platform.set_active(false);
  fx.frame();  // activation refreshed the window: draw and present
  int renders = fx.renders();
  int presents = platform.presents();
  EXPECT_EQ(platform.completed_frames(), 1);

  fx.frame();  // inactive, clean, nothing pending
  EXPECT_EQ(fx.renders(), renders);
  EXPECT_EQ(platform.presents(), presents);
  EXPECT_EQ(platform.completed_frames(), 2);

  // Presents the existing frame again without rendering, while force_render below renders even
  // though the window is clean.
  fx.frame({.require_presentation = true});
  EXPECT_EQ(fx.renders(), renders);
  EXPECT_EQ(platform.presents(), presents + 1);

  fx.frame({.force_render = true});
  EXPECT_EQ(fx.renders(), renders + 1);
  EXPECT_EQ(platform.presents(), presents + 2);
  EXPECT_FALSE(fx.window->needs_present());
}

// A callback registered while callbacks are running waits for the following frame, so one that
// registers itself again cannot keep a single frame busy forever.
TEST(RequestFrame, NextFrameCallbacksRunOnceBeforeDrawing) {
  WindowFixture fx([](Window&, App&) { return into_any_element(Empty{}); });
  std::vector<std::string> calls;
  fx.window->run_on_next_frame([&](Window& window, App&) {
    calls.push_back("first");
    window.run_on_next_frame([&](Window&, App&) { calls.push_back("second"); });
  });
  fx.frame();
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  fx.frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  fx.frame();
  EXPECT_EQ(calls.size(), 2u);
}

// The first draw and the next two frames each find frames_left above zero and request another
// frame. The third frame finds 0 and requests none, so five frame requests give three renders.
TEST(RequestFrame, AnAnimatingViewIsDrawnEveryFrame) {
  int frames_left = 3;
  WindowFixture fx([&](Window& window, App&) {
    if (frames_left-- > 0) window.request_animation_frame();
    return into_any_element(Empty{});
  });
  int renders = fx.renders();
  for (int i = 0; i < 5; ++i) fx.frame();
  EXPECT_EQ(fx.renders(), renders + 3);
}

TEST(RequestFrame, ABurstOfInputKeepsAnActiveWindowPresenting) {
  WindowFixture fx([](Window&, App&) { return into_any_element(Empty{}); });
  test::TestPlatformWindow& platform = *fx.platform_window;
  fx.frame();
  int presents = platform.presents();
  fx.frame();
  EXPECT_EQ(platform.presents(), presents);  // clean, no burst: nothing

  // Inputs stamped well ahead, so that the burst is still on while the test runs.
  auto later = InputRate::Clock::now() + std::chrono::seconds(30);
  for (int i = 0; i < 5; ++i) {
    // record_input counts an input only while the window is dirty, hence a refresh before each
    // one.
    fx.window->refresh();
    fx.window->record_input(later + std::chrono::milliseconds(10 * i));
  }
  fx.frame();
  fx.window->record_input(later + std::chrono::milliseconds(60));  // clean window: not counted
  presents = platform.presents();
  fx.frame();
  EXPECT_EQ(platform.presents(), presents);  // five counted inputs: still low

  fx.window->refresh();
  // The sixth counted input. The earlier five are stamped 0 to 40 ms, so all six lie within 100 ms
  // and the rate turns high until 1050 ms after the first.
  fx.window->record_input(later + std::chrono::milliseconds(50));
  fx.frame();
  int renders = fx.renders();
  presents = platform.presents();
  fx.frame();
  fx.frame();
  // Both frames present again although nothing was rendered.
  EXPECT_EQ(platform.presents(), presents + 2);
  EXPECT_EQ(fx.renders(), renders);

  platform.set_active(false);
  // Settles whatever the change of activation left to draw or present before the count is taken.
  fx.frame();
  presents = platform.presents();
  fx.frame();
  EXPECT_EQ(platform.presents(), presents);  // never on the burst's account when inactive
}

TEST(InputRate, SixInputsWithin100MillisecondsSustainForOneSecond) {
  auto start = InputRate::Clock::now();
  InputRate rate(start);
  for (int i = 0; i < 5; ++i) rate.record_input(start + std::chrono::milliseconds(10 * i));
  EXPECT_FALSE(rate.is_high(start + std::chrono::milliseconds(50)));
  // Inputs at 0 to 40 ms are 160 ms old or more by now and are discarded, which leaves this one
  // alone.
  rate.record_input(start + std::chrono::milliseconds(200));  // the older ones are out of the window
  EXPECT_FALSE(rate.is_high(start + std::chrono::milliseconds(201)));
  // Five inputs from 210 to 250 ms join the one at 200 ms, which makes six.
  for (int i = 0; i < 5; ++i) rate.record_input(start + std::chrono::milliseconds(210 + 10 * i));
  auto sixth = start + std::chrono::milliseconds(250);
  EXPECT_TRUE(rate.is_high(sixth + std::chrono::milliseconds(999)));
  // The end is exclusive: the rate is high at 999 ms after the sixth input and low at exactly
  // 1000.
  EXPECT_FALSE(rate.is_high(sixth + std::chrono::milliseconds(1000)));
}

TEST(RequestFrame, ResizingRefreshesAndUpdatesTheViewport) {
  auto log = std::make_shared<test::ProbeLog>();
  WindowFixture fx([&](Window& window, App&) {
    Style full;
    full.size = {Length::fraction_of(1), Length::fraction_of(1)};
    (void)window;
    return into_any_element(test::Probe("root", log, full));
  });
  int renders = fx.renders();
  // The resize refreshes the window, and the flush after it draws.
  fx.platform_window->resize({Pixels{300}, Pixels{200}}, 2.0f);
  EXPECT_EQ(fx.renders(), renders + 1);
  EXPECT_EQ(fx.window->content_mask().bounds.size.width, Pixels{300});
  // The root fills the viewport, so its logged width shows that layout ran with the new size, in
  // logical pixels despite the scale of 2.
  EXPECT_EQ(log->bounds["root"].size.width, Pixels{300});
  EXPECT_EQ(fx.window->scale_factor(), 2.0f);
}

}  // namespace
}  // namespace dore
