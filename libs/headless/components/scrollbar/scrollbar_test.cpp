#include "headless/components/scrollbar/scrollbar.h"

#include <gtest/gtest.h>

#include "headless/components/scroll_area/scroll_area.h"
#include "headless/test_support/overlay_window.h"

namespace headless::scrollbar {
namespace {

using dore::px;

TEST(ScrollbarThumb, ItsLengthFollowsTheViewportsShareWithAFloorOf25) {
  struct Case {
    float viewport, max, offset;
    std::optional<float> start, length;
  };
  const Case cases[] = {
      {100, 300, 0, 0, 25},        {100, 900, 0, 0, 25},     {100, 100, 0, 0, 50},
      {100, 300, -150, 37.5f, 25}, {100, 300, -300, 75, 25}, {100, 300, -999, 75, 25},  // clamped into the range
      {100, 0, 0, {}, {}},         {20, 300, 0, {}, {}},     {0, 300, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.viewport << " " << c.max << " " << c.offset);
    std::optional<ThumbGeometry> thumb = thumb_geometry(c.viewport, c.max, c.offset, 0, c.viewport);
    ASSERT_EQ(thumb.has_value(), c.start.has_value());
    if (!thumb) continue;
    EXPECT_FLOAT_EQ(thumb->thumb_start, *c.start);
    EXPECT_FLOAT_EQ(thumb->thumb_length, *c.length);
  }
}

TEST(ScrollbarThumb, ADragPinsTheOffsetAtBothEnds) {
  ThumbGeometry thumb = *thumb_geometry(100, 300, 0, 0, 100);
  EXPECT_FLOAT_EQ(offset_for_pointer(thumb, -50, 5, 300), 0);
  EXPECT_FLOAT_EQ(offset_for_pointer(thumb, 500, 5, 300), -300);
  EXPECT_FLOAT_EQ(offset_for_pointer(thumb, 42.5f, 5, 300), -150);
}

// A 200 x 100 area scrolling a 400 px high column; the vertical bar runs along its right edge.
struct AreaWindow {
  AreaWindow()
      : window(
            [this](dore::Window&, dore::App&) {
              dore::Div column = dore::div().size(180, 400);
              dore::Div box = dore::div().size(200, 100);
              return dore::into_any_element(
                  std::move(box).child(scroll_area::ScrollArea().handle(handle).child(std::move(column))));
            },
            {px(400), px(300)}) {
    window.redraw();
  }
  // The thumb's quads in the last scene, by colour alpha.
  std::size_t thumbs() const {
    std::size_t count = 0;
    for (const dore::Quad& quad : window.scene().quads()) {
      if (quad.fill.color.a > 0.3f && quad.fill.color.a < 0.9f) ++count;
    }
    return count;
  }
  dore::ScrollHandle handle;
  test::OverlayWindow window;
};

TEST(ScrollbarElement, DraggingTheThumbScrollsAndAClickOnTheTrackJumps) {
  AreaWindow area;
  EXPECT_EQ(area.handle.max_offset().height, px(300));
  EXPECT_EQ(area.thumbs(), 1u);
  // The thumb: 25 px at the top of the track (2 px padding), 10 px wide bar at x 190.
  area.window.down(195, 10);
  area.window.move(195, 500, dore::MouseButton::left());
  EXPECT_EQ(area.handle.offset().y, px(-300));
  area.window.move(195, 1, dore::MouseButton::left());
  EXPECT_EQ(area.handle.offset().y, px(0));
  area.window.up(195, 1);
  area.window.frame();
  // A click low on the track centres the thumb there as far as the range allows.
  area.window.down(195, 90);
  area.window.up(195, 90);
  EXPECT_EQ(area.handle.offset().y, px(-300));
}

TEST(ScrollbarElement, HiddenOneSecondAfterThePointerLastMovedInTheViewport) {
  AreaWindow area;
  area.window.move(50, 50);
  area.window.advance(std::chrono::milliseconds(600));
  area.window.move(60, 50);
  area.window.advance(std::chrono::milliseconds(600));
  area.window.redraw();
  EXPECT_EQ(area.thumbs(), 1u);  // the second movement restarted the second
  area.window.advance(std::chrono::milliseconds(500));
  area.window.redraw();
  EXPECT_EQ(area.thumbs(), 0u);
}

TEST(ScrollbarElement, TheWheelOverTheBarScrollsAndTheNextFrameClamps) {
  AreaWindow area;
  area.window.input(dore::ScrollWheelEvent{{px(195), px(50)}, dore::WheelDelta::pixels(0, -1000), {}, 0});
  area.window.redraw();
  EXPECT_EQ(area.handle.offset().y, px(-300));
}

}  // namespace
}  // namespace headless::scrollbar
