/*
 * Checks how divs lay out, clip, scroll, name and order their children, mostly by drawing a small
 * tree in a test window and reading what the frame left behind. Results come back through shared
 * state that the render callback captures: a probe log, a bounds vector, a position cell or a
 * counter. The free functions for content extent, overflow mask and scroll clamping are called
 * directly with hand-made boxes, so their arithmetic is tested without a window.
 */
#include "dore/div/div.h"

#include <gtest/gtest.h>

#include "dore/test_support/div_window.h"

namespace dore {
namespace {

using test::DivWindow;
using test::Probe;
using test::ProbeLog;

Bounds<Pixels> rect(float x, float y, float w, float h) { return {{px(x), px(y)}, {px(w), px(h)}}; }

// The root's padding of 10 puts the first child at (10, 10). The second starts below its 20
// pixels, at y = 30, and its own padding of 5 puts the leaf at (15, 35).
TEST(DivLayout, NestedDivsThroughTheWindow) {
  auto bounds = std::make_shared<std::vector<Bounds<Pixels>>>();
  auto log = std::make_shared<ProbeLog>();
  DivWindow w([&](Window&, App&) {
    Div root = div()
                   .flex_col()
                   .size(200, 100)
                   .p(10)
                   .child(div().size(50, 20))
                   .child(div().p(5).child(Probe("leaf", log, test::sized(10, 10))));
    root.children_bounds_callback = [bounds](std::vector<Bounds<Pixels>> children, Window&, App&) {
      *bounds = std::move(children);
    };
    return into_any_element(std::move(root));
  });
  // Stops the test here on a wrong count, since the next lines index the vector.
  ASSERT_EQ(bounds->size(), 2u);
  EXPECT_EQ((*bounds)[0], rect(10, 10, 50, 20));
  EXPECT_EQ((*bounds)[1].origin, (Point<Pixels>{px(10), px(30)}));
  EXPECT_EQ(log->bounds["leaf"], rect(15, 35, 10, 10));
}

TEST(DivLayout, ContentSizeMeasuresFromTheChildrenEvenAtNegativeCoordinates) {
  // Without children the second argument is returned as it is.
  EXPECT_EQ(children_extent({}, {px(30), px(40)}), (Size<Pixels>{px(30), px(40)}));
  std::vector<Bounds<Pixels>> apart = {rect(20, 10, 10, 10), rect(50, 40, 10, 20)};
  // Left edge 20 to right edge 60 gives 40, and top 10 to bottom 60 gives 50; the gap between the
  // children counts.
  EXPECT_EQ(children_extent(apart, {}), (Size<Pixels>{px(40), px(50)}));
  // Entirely left of and above the origin: the extent is still the children's own.
  std::vector<Bounds<Pixels>> negative = {rect(-100, -80, 30, 20), rect(-60, -70, 10, 10)};
  // From -100 to -50 and from -80 to -60. Counting the origin in as well would give 100 x 80
  // instead.
  EXPECT_EQ(children_extent(negative, {}), (Size<Pixels>{px(50), px(20)}));
}

TEST(DivSelectors, RecordPaintedBoundsByNameAndKeepTheLastBoundsOfANameNoLongerPainted) {
  bool second_named = true;
  bool painted = true;
  DivWindow w([&](Window&, App&) {
    Div root = div().flex_col().p(10);
    if (!painted) return into_any_element(std::move(root));
    return into_any_element(std::move(root)
                                .child(div().size(40, 20).selector("send"))
                                .child(second_named ? div().size(60, 30).selector("send") : div().size(60, 30)));
  });
  // Used for the first frame only; after a redraw the test asks for the rendered frame again.
  const auto& selectors = w.window().rendered_frame().element_selectors;
  ASSERT_TRUE(selectors.count("send"));
  EXPECT_EQ(selectors.at("send"), rect(10, 30, 60, 30)) << "the later element replaces the earlier";

  second_named = false;
  w.redraw();
  // Only the first child still carries the name, so its own bounds replace those recorded for the
  // second.
  EXPECT_EQ(w.window().rendered_frame().element_selectors.at("send"), rect(10, 10, 40, 20));

  painted = false;
  // Two frames without the element, so that the entry is shown to outlast more than one redraw.
  w.redraw();
  w.redraw();
  ASSERT_TRUE(w.window().rendered_frame().element_selectors.count("send"));
}

TEST(DivPositionCell, HoldsTheOriginRelativeToTheEnclosingOffset) {
  // Starts at a value the test doesn't expect, so a cell that is never written fails the check.
  auto cell = std::make_shared<Point<Pixels>>(Point<Pixels>{px(-1), px(-1)});
  auto scroll = std::make_shared<Point<Pixels>>(Point<Pixels>{px(0), px(-25)});
  DivWindow w([&](Window&, App&) {
    Div scroller = div()
                       .size(100, 50)
                       .overflow_scroll()
                       .child(div().size(100, 20))
                       .child(div().size(100, 200).position_cell(cell));
    // Content of 220 in a box of 50 can scroll by 170, so the offset of -25 is within the limits
    // and stays as set.
    scroller.interactivity.scroll_offset = scroll;
    return into_any_element(div().p(5).child(std::move(scroller)));
  });
  // Its absolute origin is (5, 5 + 20 - 25); the scrolled content's offset is (0, -25).
  EXPECT_EQ(*cell, (Point<Pixels>{px(5), px(25)}));
}

TEST(DivPrepaintOrder, PaintsOnlyThePrepaintedChildren) {
  auto log = std::make_shared<ProbeLog>();
  DivWindow w([&](Window&, App&) {
    Div root = div().child(Probe("a", log)).child(Probe("b", log)).child(Probe("c", log));
    // Leaves out child 1 and names a child 7 that doesn't exist. Index 7 is skipped, prepaint
    // follows the given order (c, a), and paint goes back to child order (a, c).
    root.prepaint_order = [](Window&, App&) { return std::vector<std::size_t>{2, 0, 7}; };
    return into_any_element(std::move(root));
  });
  std::vector<std::string> phases;
  for (const std::string& phase : log->phases) {
    // Searching backwards from position 0 can match only at the start, so this drops the layout
    // entries, which the prepaint order doesn't govern.
    if (phase.rfind("layout", 0) != 0) phases.push_back(phase);
  }
  EXPECT_EQ(phases, (std::vector<std::string>{"prepaint c", "prepaint a", "paint a", "paint c"}));
}

TEST(DivDisplayNone, SkipsChildrenInPrepaintAndPaint) {
  auto log = std::make_shared<ProbeLog>();
  int bounds_calls = 0;
  DivWindow w([&](Window&, App&) {
    StyleRefinement hidden;
    hidden.display = Display::None;
    Div root = div().refine(hidden).child(Probe("a", log));
    root.children_bounds_callback = [&](std::vector<Bounds<Pixels>>, Window&, App&) { ++bounds_calls; };
    return into_any_element(std::move(root));
  });
  // Layout is still requested from the child; the later phases and the bounds callback are what a
  // hidden div leaves out.
  EXPECT_EQ(log->phases, (std::vector<std::string>{"layout a"}));
  EXPECT_EQ(bounds_calls, 0);
}

TEST(OverflowMask, ClipsOnlyTheClippedAxisAtTheInnerBox) {
  Style style;
  style.border_color = Hsla{0, 0, 0, 1};
  style.border_widths = Edges<FixedLength>::all(FixedLength::pixels(2));
  Bounds<Pixels> bounds = rect(10, 20, 100, 50);

  style.overflow = {Overflow::Hidden, Overflow::Visible};
  // The box spans x from 10 to 110, and the border of 2 on each side brings the clip to 12 and
  // 108.
  ContentMask<Pixels> x_only = overflow_mask(style, bounds, px(16)).value();
  EXPECT_EQ(x_only.bounds.left(), px(12));
  EXPECT_EQ(x_only.bounds.right(), px(108));
  // An axis that isn't clipped still needs edges in the mask, so they lie far outside the box; the
  // test asks only that they be beyond 1000 pixels.
  EXPECT_LT(x_only.bounds.top(), px(-1000));  // y is not clipped
  EXPECT_GT(x_only.bounds.bottom(), px(1000));

  style.overflow = {Overflow::Visible, Overflow::Clip};
  ContentMask<Pixels> y_only = overflow_mask(style, bounds, px(16)).value();
  EXPECT_EQ(y_only.bounds.top(), px(22));
  EXPECT_EQ(y_only.bounds.bottom(), px(68));
  EXPECT_LT(y_only.bounds.left(), px(-1000));

  style.overflow = {Overflow::Scroll, Overflow::Scroll};
  style.corner_radii = Corners<FixedLength>::all(FixedLength::pixels(6));
  ContentMask<Pixels> both = overflow_mask(style, bounds, px(16)).value();
  EXPECT_EQ(both.bounds, rect(12, 22, 96, 46));
  // The outer radius of 6 less the border of 2, so that the clip follows the inner edge of the
  // border.
  EXPECT_EQ(both.corner_radii.top_left, px(4));  // less the border

  style.overflow = {Overflow::Visible, Overflow::Visible};
  // With both axes visible there is no mask at all, rather than a very large one.
  EXPECT_FALSE(overflow_mask(style, bounds, px(16)));
}

TEST(OverflowMask, ClipsHitTestingOfChildren) {
  int clicks = 0;
  DivWindow w([&](Window&, App&) {
    return into_any_element(
        div().size(100, 100).overflow_hidden().child(div().absolute_at(50, 50).size(100, 100).id("inner").on_click(
            [&](const ClickEvent&, Window&, App&) { ++clicks; })));
  });
  // The child covers 50 to 150 on both axes, but its parent ends at 100; (60, 60) below lies
  // inside both.
  w.click(120, 120);  // inside the child, outside its parent's clip
  EXPECT_EQ(clicks, 0);
  w.click(60, 60);
  EXPECT_EQ(clicks, 1);
}

TEST(ScrollClamp, LimitsOffsetToContentAndPadding) {
  Style style;
  style.padding = Edges<RelativeLength>::all(RelativeLength::pixels(5));
  Bounds<Pixels> bounds = rect(0, 0, 100, 100);
  Point<Pixels> clamped = clamp_scroll_offset({px(-500), px(-500)}, style, bounds, {px(80), px(300)}, px(16));
  // Vertically, 300 of content plus 5 of padding on each side is 310, which is 210 more than the
  // box. Horizontally, 80 + 10 fits into 100, so the offset is pinned at 0.
  EXPECT_EQ(clamped, (Point<Pixels>{px(0), px(-210)}));
  // Here x could scroll as far as -110, so the zeros come from the upper limit: a positive offset
  // is never kept.
  EXPECT_EQ(clamp_scroll_offset({px(20), px(30)}, style, bounds, {px(200), px(300)}, px(16)),
            (Point<Pixels>{px(0), px(0)}));
}

TEST(DivBlocking, BlockingOneScrollAxisOnTopOfTheOtherBlocksBoth) {
  using B = HitboxBlocking;
  struct Case {
    B first, second, result;
  };
  // Only the two different scroll axes combine, in either order. In the other rows the later call
  // replaces the earlier one, even when it blocks less, as PassThrough does.
  for (const Case& c : std::vector<Case>{{B::BlockScrollX, B::BlockScrollY, B::BlockScroll},
                                         {B::BlockScrollY, B::BlockScrollX, B::BlockScroll},
                                         {B::BlockScrollX, B::BlockScrollX, B::BlockScrollX},
                                         {B::BlockHover, B::BlockScrollY, B::BlockScrollY},
                                         {B::BlockScrollY, B::PassThrough, B::PassThrough}}) {
    Div d = div().block_mouse(c.first).block_mouse(c.second);
    EXPECT_EQ(d.interactivity.hitbox_blocking, c.result) << int(c.first) << " then " << int(c.second);
  }
}

}  // namespace
}  // namespace dore
