/*
 * Checks the bar from its arithmetic up to its behaviour in a window. The thumb tests call the
 * geometry functions with plain numbers; the element tests build a small scrollable scene, feed it
 * pointer, wheel and clock input, and read the outcome from the scroll handle or list state they
 * share with it. Whether and where a thumb is drawn is read from the last scene, so a redraw has
 * to come between a change and such a check.
 */
#include "headless/components/scrollbar/scrollbar.h"

#include <gtest/gtest.h>

#include "dore/list/list.h"
#include "headless/components/scroll_area/scroll_area.h"
#include "headless/test_support/overlay_window.h"

namespace headless::scrollbar {
namespace {

using dore::px;

// With 100 of 400 px in view the thumb takes a quarter of the track, exactly 25 px; with 100 of
// 1000 its share would be 10 and the floor applies. An offset of -150 out of 300 puts it halfway
// along the 75 px it can travel, at 37.5. The last three cases give no thumb: nothing to scroll, a
// 20 px track too short for 25 px, and an empty viewport.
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
  // The grab point lies 5 px into the thumb, so the thumb starts at 37.5, half of its 75 px
  // travel, which is half of the 300 px range.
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
      // The default alphas of the three thumb states, 0.4, 0.6 and 0.8, all lie between these
      // bounds, so the thumb is counted whether idle, hovered or dragged.
      if (quad.fill.color.a > 0.3f && quad.fill.color.a < 0.9f) ++count;
    }
    return count;
  }
  // Declared before the window, so that it is built first and destroyed last: the window's builder
  // reads it through the captured this. For the same reason the struct must not be copied or
  // moved.
  dore::ScrollHandle handle;
  test::OverlayWindow window;
};

TEST(ScrollbarElement, DraggingTheThumbScrollsAndAClickOnTheTrackJumps) {
  AreaWindow area;
  EXPECT_EQ(area.handle.max_offset().height, px(300));
  // The pointer has not moved yet, so a new bar starts out shown.
  EXPECT_EQ(area.thumbs(), 1u);
  // The thumb: 25 px at the top of the track (2 px padding), 10 px wide bar at x 190.
  area.window.down(195, 10);
  // The pointer is now below the 300 px high window, and the drag still follows it.
  area.window.move(195, 500, dore::MouseButton::left());
  EXPECT_EQ(area.handle.offset().y, px(-300));
  area.window.move(195, 1, dore::MouseButton::left());
  EXPECT_EQ(area.handle.offset().y, px(0));
  area.window.up(195, 1);
  area.window.frame();
  // A click low on the track centres the thumb there as far as the range allows.
  area.window.down(195, 90);
  // Centred on 90, the 25 px thumb would start at 77.5, past 73, the last start that fits a track
  // ending at 98; the offset is therefore pinned at the end.
  area.window.up(195, 90);
  EXPECT_EQ(area.handle.offset().y, px(-300));
}

// What lies over the bar and takes the pointer (a panel's resize handle) keeps its presses.
TEST(ScrollbarElement, APressOnAnElementOverTheTrackLeavesTheOffset) {
  dore::ScrollHandle handle;
  test::OverlayWindow window(
      [&](dore::Window&, dore::App&) {
        // Covers the lower half of the bar, y 50 to 100, and is added after the scroll area so
        // that it lies on top.
        dore::Div cover = dore::div().size(10, 50).block_mouse(dore::HitboxBlocking::BlockAll);
        cover.style().position = dore::Position::Absolute;
        cover.style().inset.left = dore::Length::pixels(190);
        cover.style().inset.top = dore::Length::pixels(50);
        dore::Div box = dore::div().size(200, 100);
        box.style().position = dore::Position::Relative;
        return dore::into_any_element(
            std::move(box)
                .child(scroll_area::ScrollArea().handle(handle).child(dore::div().size(180, 400)))
                .child(std::move(cover)));
      },
      {px(400), px(300)});
  window.redraw();
  window.click(195, 90);
  EXPECT_EQ(handle.offset().y, px(0));
  // The thumb ends at 27, so this press lands on bare track between the thumb and the cover.
  window.click(195, 40);
  EXPECT_LT(handle.offset().y, px(0)) << "the track above the cover still jumps";
}

TEST(ScrollbarElement, HiddenOneSecondAfterThePointerLastMovedInTheViewport) {
  AreaWindow area;
  area.window.move(50, 50);
  area.window.advance(std::chrono::milliseconds(600));
  area.window.move(60, 50);
  area.window.advance(std::chrono::milliseconds(600));
  // By now 1200 ms have passed since the first movement but only 600 since the second.
  area.window.redraw();
  EXPECT_EQ(area.thumbs(), 1u);  // the second movement restarted the second
  // This makes 1100 ms since the second movement, past the one second limit.
  area.window.advance(std::chrono::milliseconds(500));
  area.window.redraw();
  EXPECT_EQ(area.thumbs(), 0u);
}

TEST(ScrollbarElement, TheWheelOverTheBarScrollsAndTheNextFrameClamps) {
  AreaWindow area;
  // The delta is far beyond the 300 px range, so the handle may hold an offset past the end until
  // the redraw clamps it.
  area.window.input(dore::ScrollWheelEvent{{px(195), px(50)}, dore::WheelDelta::pixels(0, -1000), {}, 0});
  area.window.redraw();
  EXPECT_EQ(area.handle.offset().y, px(-300));
}

// A 100 px high list of ten 30 px rows that follows its end, its bar along its right edge.
struct ListWindow {
  ListWindow()
      : window(
            [this](dore::Window&, dore::App&) {
              dore::StyleRefinement list_size;
              list_size.size = {dore::Length::pixels(190), dore::Length::pixels(100)};
              dore::List list(state, [](std::size_t, dore::Window&, dore::App&) {
                return dore::into_any_element(dore::div().size(190, 30));
              });
              dore::Div bar = dore::div();
              bar.style().position = dore::Position::Absolute;
              // Pinned at top and bottom, the bar takes its height from the box, which is why only
              // its width is set.
              bar.style().inset.top = bar.style().inset.right = bar.style().inset.bottom = dore::Length::pixels(0);
              bar.style().size.width = dore::Length::pixels(10);
              dore::Div box = dore::div().size(200, 100);
              box.style().position = dore::Position::Relative;
              // The id comes from the place in the code, so it is the same in each frame and the
              // bar finds its kept state again.
              return dore::into_any_element(
                  std::move(box)
                      .child(std::move(list).style(list_size))
                      .child(std::move(bar).child(Scrollbar(dore::ElementId::code_location(), state))));
            },
            {px(400), px(300)}) {
    // The range the test expects, 200 px, counts all ten rows: 300 px of content less 100 in view.
    state.measure_all();
    window.redraw();
  }
  // These are device bounds, yet the test uses them as window pixels for pointer positions, which
  // holds at a scale of 1.
  std::optional<dore::DeviceBounds> thumb() const {
    for (const dore::Quad& quad : window.scene().quads()) {
      if (quad.fill.color.a > 0.3f && quad.fill.color.a < 0.9f) return quad.bounds;
    }
    return std::nullopt;
  }
  dore::ListState state{10, dore::ListAnchor::Bottom, dore::Pixels{0}};
  test::OverlayWindow window;
};

TEST(ScrollbarElement, OverAListThatFollowsItsEndTheThumbStandsAtTheEndAndMovesTheList) {
  ListWindow list;
  EXPECT_EQ(ScrollbarHandle(list.state).max_offset().height, px(200));
  auto thumb = list.thumb();
  ASSERT_TRUE(thumb);
  EXPECT_NEAR(thumb->size.height.value, 32, 1) << "a third of the track: 100 of 300 px in view";
  EXPECT_NEAR(thumb->origin.y.value + thumb->size.height.value, 98, 1) << "at the end of the track";

  // The wheel over the bar scrolls up from the end by its delta.
  list.window.input(dore::ScrollWheelEvent{{px(195), px(50)}, dore::WheelDelta::pixels(0, 50), {}, 0});
  list.window.redraw();
  // The list starts at its end, -200, and the wheel takes it back by 50.
  EXPECT_EQ(list.state.content_offset().y, px(-150));
  EXPECT_TRUE(list.state.is_scrolled());

  // Dragged to the top, the list shows its first row; back at the bottom it follows its end again.
  thumb = list.thumb();
  ASSERT_TRUE(thumb);
  // Read afresh because the wheel moved the thumb: at -150 of 200 it has gone 48 of its 64 px of
  // travel and starts near y 50.
  list.window.down(195, thumb->origin.y.value + 5);
  list.window.move(195, -100, dore::MouseButton::left());
  list.window.up(195, -100);
  // Without this redraw the next thumb lookup would find the quad where it stood before the drag.
  list.window.redraw();
  EXPECT_FLOAT_EQ(list.state.content_offset().y.value, 0);
  thumb = list.thumb();
  list.window.down(195, thumb->origin.y.value + 5);
  list.window.move(195, 400, dore::MouseButton::left());
  list.window.up(195, 400);
  EXPECT_FALSE(list.state.is_scrolled());
}

}  // namespace
}  // namespace headless::scrollbar
