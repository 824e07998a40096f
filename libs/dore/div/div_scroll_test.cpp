/*
 * Drives a scrollable column of fixed-height rows through a test window and checks what its scroll
 * handle reports. Each test changes the handle, the row count or the wheel input, redraws, and
 * then reads back the handle's offset and the row positions the probes logged. Offsets grow
 * negative as the content moves up, while the maximum offset is a positive size. A change shows in
 * the layout, and is clamped to the limits, only after a redraw.
 */
#include <gtest/gtest.h>

#include "dore/div/div.h"
#include "dore/scroll/scroll_handle.h"
#include "dore/test_support/div_window.h"

namespace dore {
namespace {

using test::DivWindow;
using test::Probe;
using test::ProbeLog;

Bounds<Pixels> rect(float x, float y, float w, float h) { return {{px(x), px(y)}, {px(w), px(h)}}; }

Style row(float height) {
  Style style = test::sized(100, height);
  // With shrinking allowed, six rows of 50 could be squeezed into the 100 pixel column and there
  // would be nothing to scroll.
  style.flex_shrink = 0;
  return style;
}

// A 100 x 100 column at (0, 0) tracked by `handle`, with `count` rows of 50 pixels named r0, r1, ...
struct ScrolledColumn {
  // Members are initialized in declaration order, so `window` has to stay the last one: its
  // callback copies `handle`, `log` and `count`, and the first frame already uses them.
  explicit ScrolledColumn(std::size_t rows)
      : count(std::make_shared<std::size_t>(rows)), window([handle = handle, log = log, count = count](Window&, App&) {
          Div column = div().id("column").flex_col().size(100, 100).overflow_scroll().track_scroll(handle);
          // Reads the count at each frame, so a test changes the number of rows by writing
          // `*count` and redrawing.
          for (std::size_t i = 0; i < *count; ++i)
            column = std::move(column).child(Probe("r" + std::to_string(i), log, row(50)));
          return into_any_element(std::move(column));
        }) {}

  Pixels top_of(std::size_t row) { return log->bounds["r" + std::to_string(row)].origin.y; }

  ScrollHandle handle;
  std::shared_ptr<ProbeLog> log = std::make_shared<ProbeLog>();
  std::shared_ptr<std::size_t> count;
  DivWindow window;
};

TEST(TrackScroll, HandleLearnsBoundsLimitsAndChildrenAtEveryPrepaint) {
  ScrolledColumn column(6);
  EXPECT_EQ(column.handle.bounds(), rect(0, 0, 100, 100));
  // Six rows of 50 make 300, less the 100 of the column itself: 200.
  EXPECT_EQ(column.handle.max_offset(), (Size<Pixels>{px(0), px(200)}));
  ASSERT_EQ(column.handle.child_bounds().size(), 6u);
  EXPECT_EQ(column.handle.child_bounds()[5], rect(0, 250, 100, 50));
  EXPECT_EQ(column.handle.overflow().y, Overflow::Scroll);

  *column.count = 1;  // content shorter than the element: pinned at 0 whatever is set
  column.handle.set_offset({px(0), px(-40)});
  column.window.redraw();
  EXPECT_EQ(column.handle.max_offset().height, px(0));
  EXPECT_EQ(column.handle.offset().y, px(0));
  EXPECT_EQ(column.handle.child_bounds().size(), 1u);
}

TEST(TrackScroll, WheelMovesTheSharedOffsetAndTheNextFrameClampsIt) {
  ScrolledColumn column(6);
  column.window.input(ScrollWheelEvent{{px(10), px(10)}, WheelDelta::pixels(0, -30), {}, 0});
  EXPECT_EQ(column.handle.offset().y, px(-30));  // written by the listener, shown at the next frame
  column.window.redraw();
  EXPECT_EQ(column.top_of(0), px(-30));

  // From -30 this asks for -1030; the next frame stops it at -200, which puts row 5 at 250 - 200 =
  // 50.
  column.window.input(ScrollWheelEvent{{px(10), px(10)}, WheelDelta::pixels(0, -1000), {}, 0});
  column.window.redraw();
  EXPECT_EQ(column.handle.offset().y, px(-200));
  EXPECT_EQ(column.top_of(5), px(50));

  column.handle.set_offset({px(0), px(-500)});
  column.window.redraw();
  EXPECT_EQ(column.handle.offset().y, px(-200));
  // The request to go to the end is settled at the next frame, so it wins over the offset of -10
  // set after it.
  column.handle.scroll_to_end();
  column.handle.set_offset({px(0), px(-10)});
  column.window.redraw();
  EXPECT_EQ(column.handle.offset().y, px(-200));
}

struct RevealCase {
  const char* name;
  float start_offset;
  std::size_t child;
  ScrollReveal reveal;
  float expected_offset;
};

TEST(TrackScroll, ScrollToChildRevealsItInTheSameFrame) {
  const RevealCase cases[] = {
      {"below the viewport: its bottom at the bottom", 0, 5, ScrollReveal::IntoView, -200},
      {"above the viewport: its top at the top", -200, 1, ScrollReveal::IntoView, -50},
      {"already visible: unchanged", -50, 2, ScrollReveal::IntoView, -50},
      {"to the top", 0, 3, ScrollReveal::ToTop, -150},
      {"to the top beyond the limit is clamped", 0, 5, ScrollReveal::ToTop, -200},
  };
  for (const RevealCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScrolledColumn column(6);
    column.handle.set_offset({px(0), px(c.start_offset)});
    // This frame gives the handle its limits and child bounds and puts the start offset in force
    // before the reveal is requested.
    column.window.redraw();
    column.handle.scroll_to_child(c.child, c.reveal);
    column.window.redraw();
    EXPECT_EQ(column.handle.offset().y, px(c.expected_offset));
    // Rows keep their 50 pixel spacing, which shows that the content moved as a whole.
    EXPECT_EQ(column.top_of(c.child) - column.top_of(0), px(50.0f * static_cast<float>(c.child)));
    EXPECT_EQ(column.top_of(0), px(c.expected_offset));
  }
}

TEST(TrackScroll, RequestForAMissingChildWaitsUntilItExists) {
  ScrolledColumn column(3);
  // Only rows 0 to 2 exist, so the request stays pending and leaves the offset at 0.
  column.handle.scroll_to_child(5, ScrollReveal::IntoView);
  column.window.redraw();
  EXPECT_EQ(column.handle.offset().y, px(0));
  *column.count = 8;
  column.window.redraw();
  // Eight rows allow offsets down to -300, so -200 comes from the reveal (300 - 100) and not from
  // the clamp.
  EXPECT_EQ(column.handle.offset().y, px(-200));  // row 5 ends at 300
  column.handle.set_offset({px(0), px(0)});
  column.window.redraw();
  EXPECT_EQ(column.handle.offset().y, px(0));  // the request was consumed
}

}  // namespace
}  // namespace dore
