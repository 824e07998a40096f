/*
 * Drives a bordered window and the bare frame element with simulated pointer input, then checks
 * the cursor requests, the resizes that reach the platform window and the painted quads. The
 * border tests share BorderFixture, which takes the decoration kind, while the element tests put a
 * BorderFrameElement straight into a DivWindow. Cursor checks move the pointer first and redraw
 * afterwards, because the requests are read from the rendered frame.
 */
#include "dore/window_border/window_border.h"

#include <gtest/gtest.h>

#include "dore/test_support/div_window.h"

namespace dore {
namespace {

using test::DivWindow;

// A 400 x 300 window whose border wraps a content box; an outer Div counts the pointer moves
// that reach it in the bubble phase. With client decorations the window's bounds are 380 x 280,
// the rest of the content is resize border.
struct BorderFixture {
  // The decoration kind and the bounds can be set only once w exists, so the redraw at the end is
  // what builds the border under them.
  explicit BorderFixture(WindowDecorationsKind kind)
      : w([this](Window& window, App&) {
          AnyElement content = into_any_element(div().size(100, 100));
          return into_any_element(div()
                                      .size(400, 300)
                                      .on_mouse<MouseMoveEvent>([this](const MouseMoveEvent&, ListenerPhase phase,
                                                                       const Hitbox&, Window&, App&) {
                                        if (phase == ListenerPhase::Bubble) ++outer_moves;
                                      })
                                      .child(window_border(std::move(content), window)));
        }) {
    w.fixture.platform_window->set_decorations_kind(kind);
    w.fixture.platform_window->set_window_bounds_size(Size<Pixels>{px(380), px(280)});
    w.redraw();
  }
  // The cursor the frame asked for at the last paint, if any.
  std::optional<CursorStyle> requested_cursor() const {
    const auto& requests = w.fixture.window->rendered_frame().cursor_styles;
    if (requests.empty()) return std::nullopt;
    return requests.back().style;
  }

  // Declared before w so that it is initialized before the DivWindow is constructed with a builder
  // whose listener increments it.
  int outer_moves = 0;
  DivWindow w;
};

TEST(WindowBorder, TheWindowShowsTheResizeCursorOverItsEdges) {
  struct Case {
    float x, y;
    CursorStyle cursor;
  };
  // Against bounds of 380 x 280, x = 390 is past the right edge and y = 290 past the bottom one,
  // and both together give the diagonal cursor. The point (380, 280) lies exactly on the limit and
  // still counts as inside.
  for (const Case& c : {Case{390, 100, CursorStyle::ResizeLeftRight}, Case{100, 290, CursorStyle::ResizeUpDown},
                        Case{390, 290, CursorStyle::ResizeUpLeftDownRight}, Case{380, 280, CursorStyle::Arrow},
                        Case{100, 100, CursorStyle::Arrow}}) {
    BorderFixture f(WindowDecorationsKind::Client);
    f.w.move(c.x, c.y);
    f.w.redraw();
    EXPECT_EQ(f.w.fixture.window->cursor_style(), c.cursor) << c.x << "," << c.y;
    // Inside the window's bounds the frame asks for nothing.
    if (c.cursor == CursorStyle::Arrow) {
      EXPECT_EQ(f.requested_cursor(), std::nullopt);
    }
  }
}

TEST(WindowBorder, LeftPressBeyondAnEdgeStartsAResize) {
  BorderFixture f(WindowDecorationsKind::Client);
  f.w.down(100, 100);                        // inside: no edge
  f.w.down(390, 290, MouseButton::right());  // not the left button
  f.w.down(390, 290, MouseButton::middle());
  f.w.down(390, 290);
  f.w.down(100, 285);
  // Five presses leave two resizes: (390, 290) is past both 380 and 280, (100, 285) only past 280.
  EXPECT_EQ(f.w.fixture.platform_window->edge_resizes(),
            (std::vector<WindowEdge>{WindowEdge::BottomRight, WindowEdge::Bottom}));
}

TEST(WindowBorder, PointerMovesStopAtTheBorder) {
  BorderFixture f(WindowDecorationsKind::Client);
  // Both points lie within the 380 x 280 bounds, so moves are held back over the interior too, not
  // just over the resize strip.
  f.w.move(50, 50);
  f.w.move(60, 60);
  EXPECT_EQ(f.outer_moves, 0);
}

TEST(WindowBorder, SystemDecorationsGetNeitherFrameNorListeners) {
  BorderFixture f(WindowDecorationsKind::Server);
  f.w.move(390, 290);
  f.w.redraw();
  f.w.down(390, 290);
  EXPECT_EQ(f.requested_cursor(), std::nullopt);
  EXPECT_TRUE(f.w.fixture.platform_window->edge_resizes().empty());
  // The counterpart of the 0 under client decorations: with no border listener in the way, the one
  // move bubbles up to the outer Div.
  EXPECT_EQ(f.outer_moves, 1);
}

TEST(BorderFrameElement, PaintWithoutAHitboxIsDroppedUncalled) {
  int painted = 0;
  DivWindow w([&](Window&, App&) {
    // on_prepaint stays unset, so no hitbox exists to pass to on_paint. The background quad is
    // dropped along with the callback.
    BorderFrameElement frame;
    frame.style.size = {Length::pixels(10), Length::pixels(10)};
    frame.style.background = Background{Hsla{0, 1, 0.5f, 1}};
    frame.on_paint = [&](Bounds<Pixels>, const Hitbox&, Window&, App&) { ++painted; };
    return into_any_element(div().child(std::move(frame)));
  });
  EXPECT_EQ(painted, 0);
  EXPECT_TRUE(w.window().rendered_frame().scene.quads().empty());
}

TEST(BorderFrameElement, PaintsItsStyleAroundThePaintCallback) {
  std::vector<Bounds<Pixels>> painted;
  DivWindow w([&](Window&, App&) {
    BorderFrameElement frame;
    frame.style.size = {Length::pixels(10), Length::pixels(20)};
    frame.style.background = Background{Hsla{0, 1, 0.5f, 1}};
    // The hitbox returned here is the one on_paint receives.
    frame.on_prepaint = [](Bounds<Pixels> bounds, Window& window, App&) {
      return window.insert_hitbox(bounds, HitboxBlocking::PassThrough);
    };
    frame.on_paint = [&](Bounds<Pixels> bounds, const Hitbox& hitbox, Window&, App&) {
      EXPECT_EQ(hitbox.bounds, bounds);
      painted.push_back(bounds);
    };
    return into_any_element(div().p(5).child(std::move(frame)));
  });
  // Fatal on failure, since the next line indexes painted[0].
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0], (Bounds<Pixels>{{px(5), px(5)}, {px(10), px(20)}}));
  EXPECT_EQ(w.window().rendered_frame().scene.quads().size(), 1u);
}

}  // namespace
}  // namespace dore
