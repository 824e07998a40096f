/*
 * Checks the selection from its offsets to its painted shape. The first test drives the anchor
 * logic without geometry, the SelectionPath tests feed hand-made rows through rectangles, runs,
 * outline and rounding, and the last one counts the paths that reach a window's scene. Expected
 * points are written out in outline order, clockwise on screen from the middle of the first top
 * edge.
 */
#include "text/text_selection/text_selection.h"

#include <gtest/gtest.h>

#include "dore/div/div.h"
#include "dore/test_support/probe_element.h"
#include "text/text_selection/selection_path.h"

namespace text {
namespace {

using dore::px;

dore::Bounds<dore::Pixels> row(float x, float y, float w, float h) { return {{px(x), px(y)}, {px(w), px(h)}}; }
Point at(float x, float y) { return {px(x), px(y)}; }

TEST(TextSelectionRange, ExtendingPastTheAnchorSwapsItsEnds) {
  TextSelection selection;
  EXPECT_EQ(selection.anchor_utf8_ix(), std::nullopt);
  selection.set_range(4, 10);  // from the cursor at 10 back to 4
  selection.set_reversed(true);
  EXPECT_EQ(selection.anchor_utf8_ix(), 10u);
  // The anchor is 10, so 12 lies past it: 10 becomes the start and the reversed flag drops. The
  // later move to 3 crosses the same anchor the other way and gives 3 to 10.
  selection.extend_to({12, {}, {}});
  EXPECT_EQ(selection.range()->start.utf8_ix, 10u);
  EXPECT_EQ(selection.range()->end.utf8_ix, 12u);
  EXPECT_FALSE(selection.is_reversed());
  selection.extend_to({3, {}, {}});
  EXPECT_EQ(selection.range()->start.utf8_ix, 3u);
  EXPECT_EQ(selection.range()->end.utf8_ix, 10u);
  EXPECT_TRUE(selection.is_reversed());
  selection.set_selecting(true);
  selection.clear();
  EXPECT_FALSE(selection.has_selection());
  EXPECT_FALSE(selection.is_reversed());
  EXPECT_FALSE(selection.is_selecting());
  selection.extend_to({5, {}, {}});  // nothing to extend
  EXPECT_FALSE(selection.has_selection());
}

TEST(SelectionPath, ThreeRowsWithAFullMiddleRowAreOneNotchedShape) {
  std::vector rows{row(0, 0, 200, 20), row(0, 20, 200, 20), row(0, 40, 200, 20)};
  // The cuts leave x 120 to 200 in the first row, 0 to 200 in the second and 0 to 60 in the third.
  // Neighbours share some width, so they join into one run.
  auto runs = selection_runs(selection_rects(rows, at(120, 0), at(60, 40), dore::TextAlign::Left));
  ASSERT_EQ(runs.size(), 1u);
  // The notches: at the top left (row 1 starts at 120) and the bottom right (row 3 ends at 60).
  EXPECT_EQ(selection_outline(runs[0]),
            (std::vector<Point>{at(160, 0), at(200, 0), at(200, 20), at(200, 20), at(200, 40), at(60, 40), at(60, 60),
                                at(0, 60), at(0, 40), at(0, 20), at(120, 20), at(120, 0)}));
  std::vector<Point> outline = selection_outline(runs[0]);
  // Every rounded corner has a radius of at most 3 and the notch corners are rounded too.
  int arcs = 0;
  for (const OutlineStep& step : rounded_outline(outline)) {
    if (step.kind != OutlineStep::Kind::Arc) continue;
    ++arcs;
    EXPECT_LE(step.radius, 3.0f);
    EXPECT_GT(step.radius, 0.0f);
  }
  // Of the 12 outline points, 4 are no corner: the starting midpoint, (200, 20) twice where two
  // right edges meet, and (0, 40) on the straight left side. The other 8 become arcs.
  EXPECT_EQ(arcs, 8);
}

TEST(SelectionPath, RowsThatDoNotOverlapAreSeparateShapes) {
  std::vector rows{row(0, 0, 200, 20), row(0, 20, 200, 20)};
  // The first rectangle covers x 150 to 200 and the second 0 to 50, so they share no width
  // although the rows are adjacent.
  auto rects = selection_rects(rows, at(150, 0), at(50, 20), dore::TextAlign::Left);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].top_left, at(150, 0));
  EXPECT_EQ(rects[1].top_right, at(50, 20));
  EXPECT_EQ(selection_runs(rects).size(), 2u);
}

TEST(SelectionPath, AnEmptyRowShowsASixPixelBlockOnItsAlignedSide) {
  // The middle row has no width at x 30, so its block grows right to 36 for left alignment and
  // left to 24 for right alignment.
  std::vector rows{row(0, 0, 100, 20), row(30, 20, 0, 20), row(0, 40, 100, 20)};
  auto left = selection_rects(rows, at(0, 0), at(50, 40), dore::TextAlign::Left);
  EXPECT_EQ(left[1].top_left, at(30, 20));
  EXPECT_EQ(left[1].top_right, at(36, 20));
  auto right = selection_rects(rows, at(0, 0), at(50, 40), dore::TextAlign::Right);
  EXPECT_EQ(right[1].top_left, at(24, 20));
  EXPECT_EQ(right[1].top_right, at(30, 20));
}

TEST(SelectionPath, ASmallSingleRowHasRadiusTwoOnTopAndThreeBelow) {
  std::vector rows{row(10, 0, 100, 20)};
  auto runs = selection_runs(selection_rects(rows, at(20, 0), at(28, 0), dore::TextAlign::Left));
  std::vector<Point> outline = selection_outline(runs.at(0));
  EXPECT_EQ(outline, (std::vector<Point>{at(24, 0), at(28, 0), at(28, 20), at(20, 20), at(20, 0)}));
  std::vector<float> radii;
  for (const OutlineStep& step : rounded_outline(outline)) {
    if (step.kind == OutlineStep::Kind::Arc) radii.push_back(step.radius);
  }
  // Starting at x 24 splits the 8 pixel top edge into two pieces of 4, while the bottom edge stays
  // whole. That is why the top corners get 2 and the bottom ones reach the limit of 3.
  EXPECT_EQ(radii, (std::vector<float>{2, 3, 3, 2}));
  // The first arc turns clockwise on a screen whose y axis points down.
  auto steps = rounded_outline(outline);
  EXPECT_EQ(steps[0], (OutlineStep{OutlineStep::Kind::Line, at(26, 0)}));
  EXPECT_EQ(steps[1], (OutlineStep{OutlineStep::Kind::Arc, at(28, 2), 2, true}));
}

// The paths a selection's element paints into a window's scene.
std::size_t painted_paths(TextSelection selection) {
  // The element takes a copy of the handle, which still shares its state, so changes made through
  // the test's own handle are what gets painted. A new window is opened per call.
  dore::test::WindowFixture fixture(
      [selection](dore::Window&, dore::App&) { return dore::into_any_element(dore::div().child(selection)); });
  fixture.frame();  // presents the frame drawn at opening
  return fixture.platform_window->last_scene()->paths().size();
}

TEST(TextSelectionPaint, PaintsOnePathUnlessTheEndsCoincide) {
  TextSelection selection;
  selection.set_lines({row(0, 0, 100, 20), row(0, 20, 100, 20)});
  EXPECT_EQ(painted_paths(selection), 0u);  // no range
  selection.set_range(2, 9);
  // set_range leaves both positions at zero, and no owner's element is here to write them, so the
  // test places the ends itself.
  selection.state().range->start.position = at(20, 0);
  selection.state().range->end.position = at(40, 20);
  EXPECT_EQ(painted_paths(selection), 1u);
  // Copying the whole end makes offset, position and height equal, which is the condition for
  // painting nothing.
  selection.state().range->end = selection.state().range->start;
  EXPECT_EQ(painted_paths(selection), 0u);
}

}  // namespace
}  // namespace text
