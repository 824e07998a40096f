/*
 * Checks wheel handling and scrollbars at two levels. The first test feeds wheel_claim a table of
 * offsets and limits without a window. The others build scroll areas in a test window, draw frames
 * and look at the outcome: the offsets left in the handles after a wheel event, or the number of
 * thumbs in the painted scene.
 */
#include "headless/components/scroll/scroll.h"

#include <gtest/gtest.h>

#include "headless/components/scroll_area/scroll_area.h"
#include "headless/test_support/overlay_window.h"

namespace headless::scroll {
namespace {

using dore::HitboxBlocking;
using dore::px;

dore::Div fixed(float width, float height) {
  dore::Div box = dore::div().size(width, height);
  // Without this, a flex parent could shrink the box to fit, and nothing would be left to scroll.
  box.style().flex_shrink = 0;
  return box;
}

TEST(ScrollWheelClaim, AnAxisIsClaimedOnlyWhereTheContentCanScroll) {
  struct Case {
    ScrollAxis axis;
    float x, y, max_x, max_y;
    HitboxBlocking claim;
  };
  // Limits on an axis that does not scroll count for nothing: the Horizontal row has a vertical
  // limit of 100 and still expects PassThrough. The row with -0.0f covers content resting at its
  // start.
  const Case cases[] = {
      {ScrollAxis::Vertical, 0, -10, 0, 100, HitboxBlocking::BlockScrollY},
      {ScrollAxis::Vertical, 0, -0.0f, 0, 100, HitboxBlocking::BlockScrollY},
      // Content that fits leaves the wheel to what lies around it.
      {ScrollAxis::Vertical, 0, 0, 0, 0, HitboxBlocking::PassThrough},
      {ScrollAxis::Both, 0, 0, 50, 100, HitboxBlocking::BlockScroll},
      {ScrollAxis::Both, 0, 0, 50, 0, HitboxBlocking::BlockScrollX},
      {ScrollAxis::Horizontal, 0, 0, 0, 100, HitboxBlocking::PassThrough},
      // An offset outside the range of the last frame keeps it unclaimed.
      {ScrollAxis::Vertical, 0, -150, 0, 100, HitboxBlocking::PassThrough},
      {ScrollAxis::Vertical, 0, std::nanf(""), 0, 100, HitboxBlocking::PassThrough},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.axis) << " " << c.y << " " << c.max_y);
    EXPECT_EQ(wheel_claim(c.axis, {px(c.x), px(c.y)}, {px(c.max_x), px(c.max_y)}), c.claim);
  }
}

TEST(ScrollArea, AnInnerAreaThatFitsLetsTheWheelScrollTheAreaAroundIt) {
  // The handles live outside the builder, so every rebuild gets the same ones and the test can
  // read their offsets afterwards.
  dore::ScrollHandle outer;
  dore::ScrollHandle inner;
  test::OverlayWindow window(
      [&](dore::Window&, dore::App&) {
        // Content 20 high in a box of 50 leaves the inner area nothing to scroll, while 600 in a
        // box of 100 gives the outer one ample room for a wheel step of 40.
        dore::Div fits = dore::div().size(150, 20);
        dore::Div tall = dore::div().flex_col().size(180, 600);
        tall = std::move(tall).child(
            dore::div().size(180, 50).child(scroll_area::ScrollArea().handle(inner).child(std::move(fits))));
        return dore::into_any_element(
            dore::div().size(200, 100).child(scroll_area::ScrollArea().handle(outer).child(std::move(tall))));
      },
      {px(400), px(300)});
  // Hitboxes and mouse listeners are registered while a frame is drawn, so one has to be drawn
  // before the wheel event.
  window.redraw();
  window.input(dore::ScrollWheelEvent{{px(50), px(20)}, dore::WheelDelta::pixels(0, -40), {}, 0});
  window.redraw();
  EXPECT_EQ(outer.offset().y, px(-40));
  EXPECT_EQ(inner.offset().y, px(0));
}

TEST(ScrollArea, ItDrawsTheScrollbarsOfItsAxes) {
  for (auto [axis, bars] :
       {std::pair{ScrollAxis::Vertical, 1u}, std::pair{ScrollAxis::Horizontal, 1u}, std::pair{ScrollAxis::Both, 2u}}) {
    dore::ScrollHandle handle;
    test::OverlayWindow window(
        [&](dore::Window&, dore::App&) {
          return dore::into_any_element(dore::div().size(200, 100).child(
              scroll_area::ScrollArea().handle(handle).axis(axis).child(fixed(800, 800))));
        },
        {px(400), px(300)});
    window.redraw();
    std::size_t thumbs = 0;
    // Thumbs are told from other quads by their fill alpha alone. A ready colour with an alpha of
    // 0.3 or less would not be counted.
    for (const dore::Quad& quad : window.scene().quads()) thumbs += quad.fill.color.a > 0.3f ? 1 : 0;
    EXPECT_EQ(thumbs, bars) << int(axis);
  }
}

}  // namespace
}  // namespace headless::scroll
