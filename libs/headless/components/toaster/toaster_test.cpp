/*
 * Runs toasts through a test window of 400 by 300, steps the time by hand and reads the result
 * from the quads drawn. The window's builder makes the toaster; add and dismiss act inside the
 * window and then draw a frame. Each toast is a box whose hue carries its index and whose
 * lightness of 0.5 marks it as a toast, so no other quad should use that lightness. The
 * clear_shift and easing tests call the functions directly, without a window.
 */
#include "headless/components/toaster/toaster.h"

#include <gtest/gtest.h>

#include "headless/test_support/overlay_window.h"

namespace headless::toaster {
namespace {

using namespace std::chrono_literals;
using dore::px;

// A window holding a toaster over a full-window element that counts the releases reaching it.
struct ToasterWindow {
  explicit ToasterWindow(ToasterPosition position = ToasterPosition::TopRight)
      : w([this, position](dore::Window&, dore::App& app) {
          // Made in the first draw, when an App is at hand; later draws show the same toaster, so
          // its list lasts from frame to frame.
          if (!toaster) toaster = Toaster<Toast>::create(position, app);
          // The keep-clear areas, as an open drawer's title row marks its own.
          dore::Div below = dore::div().size(400, 300);
          // Read anew at each draw, so a test can change the areas between two frames.
          for (const dore::Bounds<dore::Pixels>& area : keep_clear) {
            below = std::move(below).child(dore::div()
                                               .absolute_at(area.origin.x.value, area.origin.y.value)
                                               .size(area.size.width.value, area.size.height.value)
                                               .keep_clear());
          }
          below =
              std::move(below).on_mouse<dore::MouseUpEvent>([this](const dore::MouseUpEvent&, dore::ListenerPhase phase,
                                                                   const dore::Hitbox&, dore::Window&, dore::App&) {
                // One phase is counted, so that a release seen in several phases does not count
                // more than once.
                if (phase == dore::ListenerPhase::Bubble) ++releases_below;
              });
          return dore::into_any_element(dore::div().child(std::move(below)).child(dore::AnyView::from(*toaster)));
        }) {}

  // A toast of 100 by 20 whose fill's hue is `index` / 10.
  dore::Entity<Toast> add(int index, std::optional<std::chrono::milliseconds> timeout = std::nullopt,
                          std::optional<std::uint64_t> id = std::nullopt, bool close_icon = false) {
    std::optional<dore::Entity<Toast>> made;
    w.in_window([&](dore::Window&, dore::App& app) {
      auto state = std::make_shared<ToastState>();
      state->renderer = app.new_entity<ToastElementRenderer>(ToastElementRenderer{});
      // Without an id the index serves as one, which keeps toasts of different indices apart;
      // passing one id to several toasts makes them leave together.
      state->toast_id = dore::ElementId::integer(id.value_or(static_cast<std::uint64_t>(index)));
      state->timeout = timeout;
      float hue = static_cast<float>(index) / 10.0f;
      state->content = std::make_shared<const ToastState::Content>([hue](dore::App&) {
        return dore::into_any_element(dore::div().size(100, 20).bg(dore::Hsla{hue, 1, 0.5f, 1}));
      });
      if (close_icon) {
        // Black has lightness 0, so shown and quad_of do not take the icon for a toast.
        state->close_icon = std::make_shared<const ToastState::Icon>(
            [] { return dore::into_any_element(dore::div().size(10, 10).bg(dore::Hsla::black())); });
      }
      made = Toast::create(std::move(state), app);
      Toaster<Toast>::add_toast(*toaster, *made, app);
    });
    // Draws at once so that the entrance starts here; a later advance of 200 ms then outlasts its
    // 150 ms.
    w.frame();
    return *made;
  }
  // Emits what the close button and the timer emit, then draws the first frame of the exit.
  void dismiss(const dore::Entity<Toast>& toast) {
    w.in_window([&](dore::Window&, dore::App& app) {
      app.emit(toast.read(app).toast_state()->element_renderer().entity_id(), ToastEvent{ToastEvent::Dismiss{}});
    });
    w.frame();
  }
  // Counts the whole list, including toasts beyond the five that are drawn.
  std::size_t listed() const { return toaster->read(*w.app).toast_entities.read(*w.app).items.size(); }
  // The shown toasts' indices and bounds, top to bottom.
  std::vector<std::pair<int, dore::Bounds<dore::DeviceUnits>>> shown() const {
    std::vector<std::pair<int, dore::Bounds<dore::DeviceUnits>>> toasts;
    for (const dore::Quad& quad : w.scene().quads()) {
      // The 0.5 rounds to the nearest index, since a hue such as 0.3 times 10 may come out just
      // under 3 and be cut to 2.
      if (quad.fill.color.l == 0.5f) toasts.emplace_back(int(quad.fill.color.h * 10 + 0.5f), quad.bounds);
    }
    // Sorted by height on screen, so the result does not depend on the order in which the quads
    // were drawn.
    std::sort(toasts.begin(), toasts.end(),
              [](const auto& a, const auto& b) { return a.second.origin.y < b.second.origin.y; });
    return toasts;
  }
  std::optional<dore::Quad> quad_of(int index) const {
    for (const dore::Quad& quad : w.scene().quads()) {
      if (quad.fill.color.l == 0.5f && int(quad.fill.color.h * 10 + 0.5f) == index) return quad;
    }
    return std::nullopt;
  }

  // These members stand before `w` because members are built in the order of declaration, and the
  // builder given to `w` uses them.
  std::optional<dore::Entity<Toaster<Toast>>> toaster;
  std::vector<dore::Bounds<dore::Pixels>> keep_clear;
  int releases_below = 0;
  test::OverlayWindow w;
};

TEST(Toaster, ShowsTheNewestFiveOldestOnTop) {
  ToasterWindow t;
  EXPECT_TRUE(t.shown().empty());
  for (int i = 1; i <= 7; ++i) t.add(i);
  t.w.advance(200ms);
  auto shown = t.shown();
  ASSERT_EQ(shown.size(), 5u);
  // Of the toasts 1 to 7 the newest five are 3 to 7, so place 0 holds toast 3.
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].first, int(i) + 3);
  EXPECT_EQ(t.listed(), 7u) << "the list keeps the toasts it does not show";
}

TEST(Toaster, EachPositionStandsEightPixelsFromItsEdges) {
  struct Case {
    ToasterPosition position;
    float x, y;
  };
  // With a toast of 100 by 20 and a margin of 8, the right edge gives x = 400 - 8 - 100 = 292, the
  // centre (400 - 100) / 2 = 150, and the bottom y = 300 - 8 - 20 = 272.
  for (const Case& c : std::vector<Case>{{ToasterPosition::TopLeft, 8, 8},
                                         {ToasterPosition::TopCenter, 150, 8},
                                         {ToasterPosition::TopRight, 292, 8},
                                         {ToasterPosition::BottomRight, 292, 272},
                                         {ToasterPosition::BottomCenter, 150, 272},
                                         {ToasterPosition::BottomLeft, 8, 272}}) {
    ToasterWindow t(c.position);
    t.add(1);
    t.w.advance(200ms);
    auto quad = t.quad_of(1);
    ASSERT_TRUE(quad) << int(c.position);
    EXPECT_FLOAT_EQ(quad->bounds.origin.x.value, c.x) << int(c.position);
    EXPECT_FLOAT_EQ(quad->bounds.origin.y.value, c.y) << int(c.position);
  }
}

dore::Bounds<dore::Pixels> box(float x, float y, float w, float h) { return {{px(x), px(y)}, {px(w), px(h)}}; }

// A stack moves off the areas it covers: beside them towards the window's middle when it fits
// there, else below them.
TEST(ClearShift, MovesTheStackBesideOrBelowTheAreasItCovers) {
  struct Case {
    const char* name;
    dore::Bounds<dore::Pixels> stack;
    std::vector<dore::Bounds<dore::Pixels>> areas;
    float dx, dy;
  };
  const dore::Size<dore::Pixels> window{px(1000), px(600)};
  // The right drawer gives 560 - 8 - 100 - 892 = -440, the left one 440 + 8 - 8 = 440. With an
  // area starting at 100 the place beside would be x = -8, outside the margin, so the stack goes
  // down: 106 + 8 - 42 = 72. Of the two rows the lower ends at 90, which gives 90 + 8 - 42 = 56.
  const std::vector<Case> cases{
      {"covers nothing", box(892, 42, 100, 40), {box(0, 0, 1000, 34), box(600, 100, 400, 60)}, 0, 0},
      {"a right drawer's title row", box(892, 42, 100, 40), {box(560, 34, 440, 72)}, -440, 0},
      {"a left drawer's title row", box(8, 42, 100, 40), {box(0, 34, 440, 72)}, 440, 0},
      {"no room beside", box(892, 42, 100, 40), {box(100, 34, 900, 72)}, 0, 72},
      {"two rows under each other", box(892, 42, 100, 40), {box(100, 34, 900, 20), box(300, 60, 700, 30)}, 0, 56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dore::Point<dore::Pixels> shift = clear_shift(c.stack, c.areas, window, px(8));
    EXPECT_FLOAT_EQ(shift.x.value, c.dx);
    EXPECT_FLOAT_EQ(shift.y.value, c.dy);
    dore::Bounds<dore::Pixels> moved{c.stack.origin + shift, c.stack.size};
    // Checks the purpose as well as the numbers: the moved stack covers none of the areas,
    // including those it did not cover at first.
    for (const auto& area : c.areas) EXPECT_FALSE(moved.intersects(area));
  }
}

// In a window, a toast stands beside a marked title row at the top right and goes back to its
// corner once the row is gone.
TEST(Toaster, AToastStandsOffTheKeepClearAreasOfTheWindow) {
  ToasterWindow t;
  // The area spans x 200 to 400 and y 0 to 40, over the toast's corner at (292, 8). The toast is
  // right of the middle, so it moves to 200 - 8 - 100 = 92 and keeps its y.
  t.keep_clear = {box(200, 0, 200, 40)};
  t.add(1);
  t.w.advance(200ms);
  auto quad = t.quad_of(1);
  ASSERT_TRUE(quad);
  EXPECT_FLOAT_EQ(quad->bounds.origin.x.value, 92);
  EXPECT_FLOAT_EQ(quad->bounds.origin.y.value, 8);
  t.keep_clear.clear();
  // The list is a plain vector, so changing it does not make the window draw; the redraw does.
  t.w.redraw();
  quad = t.quad_of(1);
  ASSERT_TRUE(quad);
  EXPECT_FLOAT_EQ(quad->bounds.origin.x.value, 292);
}

TEST(Toaster, ToastsAreDrawnAboveTheWindowsContent) {
  ToasterWindow t;
  t.add(1);
  t.w.advance(200ms);
  std::uint32_t toast_order = t.quad_of(1)->order;
  for (const dore::Quad& quad : t.w.scene().quads()) {
    if (quad.fill.color.l != 0.5f) continue;
    EXPECT_GE(toast_order, quad.order);
  }
}

TEST(Toaster, ATimedToastIsDismissedAfterItsTimeoutSlidesOutAndLeavesTheList) {
  ToasterWindow t;
  t.add(1, 5s);
  // One millisecond short of the time-out; the next step reaches it and starts the exit.
  t.w.advance(4999ms);
  EXPECT_EQ(t.listed(), 1u);
  t.w.advance(1ms);
  // Half of the 150 ms exit, where the easing gives 3 · 0.25 - 2 · 0.125 = 0.5.
  t.w.advance(75ms);
  auto quad = t.quad_of(1);
  ASSERT_TRUE(quad);
  // Half of 45 px (the eased progress is 0.5), whole pixels as the layout rounds.
  EXPECT_NEAR(quad->bounds.origin.x.value, 292.0f + 22.5f, 0.5f);
  EXPECT_FLOAT_EQ(quad->fill.color.a, 0.5f);
  // 75 + 80 = 155 ms passes the end of the exit, whose completion emits Dismissed and so empties
  // the list.
  t.w.advance(80ms);
  t.w.frame();
  EXPECT_EQ(t.listed(), 0u);
  EXPECT_FALSE(t.quad_of(1));
}

TEST(Toaster, AToastDismissedDuringItsEntranceJumpsToItsPlaceThenExits) {
  ToasterWindow t;
  dore::Entity<Toast> toast = t.add(1);
  // 100 of 150 ms is t = 2/3, eased to 20/27 or 0.7407, so the top offset is 45 · 0.7407 - 45 =
  // -11.67.
  t.w.advance(100ms);
  auto entering = t.quad_of(1);
  ASSERT_TRUE(entering);
  EXPECT_NEAR(entering->bounds.origin.y.value, 8.0f - 11.67f, 0.5f);  // about 12 px above its place
  EXPECT_NEAR(entering->fill.color.a, 0.7407f, 0.001f);
  // The exit starts at progress 0 with no top offset, a left offset of 0 and full opacity, which
  // is why the toast jumps to its place.
  t.dismiss(toast);
  auto leaving = t.quad_of(1);
  EXPECT_FLOAT_EQ(leaving->bounds.origin.y.value, 8.0f);
  EXPECT_FLOAT_EQ(leaving->bounds.origin.x.value, 292.0f);
  EXPECT_FLOAT_EQ(leaving->fill.color.a, 1.0f);
  t.w.advance(160ms);
  t.w.frame();
  EXPECT_EQ(t.listed(), 0u);
}

TEST(Toaster, ADismissedToastTakesEveryToastOfItsIdAndOtherEventsChangeNothing) {
  ToasterWindow t;
  // Toasts 1 and 3 share the id 7 but have separate renderers. Only the first is dismissed; the
  // third goes because remove_toasts compares ids.
  dore::Entity<Toast> first = t.add(1, std::nullopt, 7);
  t.add(2);
  t.add(3, std::nullopt, 7);
  t.w.in_window([&](dore::Window&, dore::App& app) {
    // The toaster's subscription ignores anything but Dismissed and goes on listening, so the
    // later dismissal still works.
    app.emit(first.read(app).toast_state()->element_renderer().entity_id(), ToastEvent{ToastEvent::Shown{}});
  });
  EXPECT_EQ(t.listed(), 3u);
  t.dismiss(first);
  t.w.advance(200ms);
  t.w.frame();
  EXPECT_EQ(t.listed(), 1u);
  EXPECT_EQ(t.shown().at(0).first, 2);
}

TEST(Toaster, TheCloseButtonStaysFrameAfterFrameAndItsClickStopsThere) {
  ToasterWindow t;
  t.add(1, std::nullopt, std::nullopt, true);
  t.w.advance(200ms);
  // The icon function is called again at each render, so it has to yield a button every time and
  // not just once.
  t.w.redraw();
  t.w.redraw();
  // The close button follows the message, 8 px from the right edge: 100 + gap 8 + 10 wide.
  const float close_x = 400 - 8 - 10 + 5, close_y = 8 + 10;
  bool drawn = false;
  for (const dore::Quad& quad : t.w.scene().quads()) drawn |= quad.fill.color == dore::Hsla::black();
  EXPECT_TRUE(drawn) << "the close button is still there after several frames";
  // The point is (387, 18), the middle of a button that spans x 382 to 392.
  t.w.click(close_x, close_y);
  EXPECT_EQ(t.releases_below, 0);
  t.w.advance(200ms);
  t.w.frame();
  EXPECT_EQ(t.listed(), 0u);
  // A click away from the toast does reach the element below, which shows that the zero above
  // comes from the button stopping the click.
  t.w.click(50, 250);
  EXPECT_EQ(t.releases_below, 1);
}

TEST(Toast, TimedToastsShowNoCloseButton) {
  ToasterWindow t;
  // The toast has a close icon, so the time-out alone keeps the button away; 5 s is long enough
  // for it to be still on screen after 200 ms.
  t.add(1, 5s, std::nullopt, true);
  t.w.advance(200ms);
  for (const dore::Quad& quad : t.w.scene().quads()) EXPECT_NE(quad.fill.color, dore::Hsla::black());
}

TEST(Toast, TheEasingAndTheSteps) {
  EXPECT_FLOAT_EQ(toast_ease(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(toast_ease(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(toast_ease(1.0f), 1.0f);
  EXPECT_NEAR(toast_ease(2.0f / 3.0f), 0.7407f, 1e-4f);
  // With both control values 0.5 at t = 0.5 the sum is 0.1875 + 0.1875 + 0.125 = 0.5, whatever the
  // two nines are.
  EXPECT_FLOAT_EQ(bezier_ease(9, 9, 0.5f, 0.5f, 0.5f), 0.5f) << "the first two numbers play no part";
  ToastStep first = toast_animation_step(false, 0);
  EXPECT_EQ(first.top, -45.0f);
  EXPECT_EQ(first.opacity, 0.0f);
  ToastStep last = toast_animation_step(true, 1);
  EXPECT_EQ(last.left, 45.0f);
  EXPECT_EQ(last.opacity, 0.0f);
  // The exit leaves the top unset, so it moves sideways only.
  EXPECT_FALSE(last.top.has_value());
}

}  // namespace
}  // namespace headless::toaster
