/*
 * Checks the layout tree from outside: trees are built leaves first, laid out against a given
 * space, and the resulting boxes compared with numbers worked out from the styles. Text and Lines
 * play the part of real text, turning the width they are asked about into a size by fixed
 * arithmetic, so changing their constants shifts the expected boxes of several tests. The tree
 * refers to the callback without copying it, which is why it is a named local that outlives
 * compute_layout and why the calls logged in Text can be read afterwards. Each test builds its own
 * trees and shares no state with the others.
 */
#include "flexlayout/tree/tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace flexlayout {
namespace {

// Sizes, minimum sizes and flex bases take a Dimension, paddings and gaps a LengthPercentage, so
// plain lengths need two helpers.
Dimension px(float v) { return Dimension::length(v); }
LengthPercentage lp(float v) { return LengthPercentage::length(v); }
Size<AvailableSpace> space(float w, float h) { return {AvailableSpace::definite(w), AvailableSpace::definite(h)}; }

Style flex(FlexDirection d = FlexDirection::Row) {
  Style s;
  s.display = Display::Flex;
  s.flex_direction = d;
  return s;
}

// Text-like content: 200 wide on one line, words of at most 60, lines of 20.
struct Text {
  // Every call adds its arguments here, so tests can check both what the layout asked and how
  // often. The logs are not reset between layouts.
  std::vector<Size<std::optional<float>>> known_seen;
  std::vector<Size<AvailableSpace>> space_seen;
  Size<float> operator()(NodeId, Size<std::optional<float>> known, Size<AvailableSpace> available) {
    known_seen.push_back(known);
    space_seen.push_back(available);
    // A width already fixed by the layout wins over the available space. Otherwise min-content
    // gives the longest word, max-content the single line, and a definite space is clamped between
    // the two: 150 stays 150, 500 becomes 200, 30 becomes 60.
    float width = known.width                                                ? *known.width
                  : available.width.kind == AvailableSpace::Kind::MinContent ? 60.0f
                  : available.width.kind == AvailableSpace::Kind::MaxContent
                      ? 200.0f
                      : std::clamp(available.width.value, 60.0f, 200.0f);
    // Words do not break, so a box narrower than 60 still wraps as if it were 60 wide: at 20 the
    // text takes ceil(200 / 60) = 4 lines, not 10. The lower bound also keeps a width of zero out
    // of the division.
    float lines = std::ceil(200.0f / std::max(width, 60.0f));
    return {width, known.height.value_or(20.0f * lines)};
  }
};

TEST(LayoutTree, KeepsChildrenAndParents) {
  LayoutTree tree;
  NodeId a = tree.new_leaf({});
  NodeId b = tree.new_measured_leaf({});
  NodeId root = tree.new_node({}, std::vector<NodeId>{a, b});
  // An assertion rather than an expectation, because the indexing below needs both children to be
  // there.
  ASSERT_EQ(tree.children(root).size(), 2u);
  EXPECT_EQ(tree.children(root)[0], a);
  EXPECT_EQ(tree.children(root)[1], b);
  EXPECT_EQ(tree.parent(a), root);
  EXPECT_FALSE(tree.parent(root).has_value());
  EXPECT_TRUE(tree.is_measured(b));
  EXPECT_FALSE(tree.is_measured(a));
}

TEST(LayoutTreeDeathTest, StaleAndForeignIdsAreFatal) {
  LayoutTree tree;
  NodeId old = tree.new_leaf({});
  tree.clear();
  NodeId fresh = tree.new_leaf({});
  // The slot is used again after a clear, so the slot alone cannot tell the old id from the new
  // one; the version has to.
  EXPECT_EQ(old.slot, fresh.slot);
  // The death check runs its statement in a child process, so the abort leaves this process and
  // its tree intact for the checks that follow.
  EXPECT_DEATH(tree.layout(old), "invalid LayoutNodeId key");
  LayoutTree other;
  EXPECT_DEATH(other.new_node({}, std::vector<NodeId>{fresh}), "invalid LayoutNodeId key");
}

TEST(MeasuredLeaf, ReceivesContentBoxSpaceAndWraps) {
  LayoutTree tree;
  Style leaf;
  leaf.padding = {lp(5), lp(5), lp(2), lp(2)};
  NodeId text = tree.new_measured_leaf(leaf);
  Style column = flex(FlexDirection::Column);
  column.size.width = px(100);
  NodeId root = tree.new_node(column, std::vector<NodeId>{text});
  Text measure;
  tree.compute_layout(root, space(500, 500), measure);

  // Stretched to the column: the callback always knows the 90 px content width.
  ASSERT_FALSE(measure.known_seen.empty());
  // The loop would pass without a single recorded call, which is why an empty log is ruled out
  // first.
  for (const auto& k : measure.known_seen) EXPECT_EQ(k.width, std::optional<float>(90.0f));
  // 100 less 5 + 5 of side padding leaves 90; ceil(200 / 90) = 3 lines make 60, and 2 + 2 of
  // vertical padding bring the height to 64.
  EXPECT_EQ(tree.layout(text), (Layout{{0, 0}, {100, 64}}));  // three lines + padding
}

TEST(MeasuredLeaf, ShrinksInARowAndWrapsToItsWidth) {
  LayoutTree tree;
  NodeId text = tree.new_measured_leaf({});
  Style row = flex();
  row.size.width = px(100);
  NodeId root = tree.new_node(row, std::vector<NodeId>{text});
  Text measure;
  tree.compute_layout(root, space(500, 500), measure);
  // The natural 200 shrinks to the row's 100, where the text needs two lines of 20. The height
  // must therefore be measured after the width is settled, and the row takes its own height from
  // it.
  EXPECT_EQ(tree.layout(text).size, (Size<float>{100, 40}));
  EXPECT_EQ(tree.layout(root).size, (Size<float>{100, 40}));
}

TEST(MeasuredLeaf, ContentSizedRowsMakeRoomForGrowingText) {
  LayoutTree tree;
  Style grows;
  grows.flex_grow = 1;
  grows.flex_basis = Dimension::percent(0);
  NodeId a = tree.new_measured_leaf(grows), b = tree.new_measured_leaf(grows);
  NodeId row = tree.new_node(flex(), std::vector<NodeId>{a, b});
  Style column = flex(FlexDirection::Column);
  column.align_items = AlignItems::FlexStart;  // the row is as wide as its content wants
  column.size.width = px(500);
  NodeId root = tree.new_node(column, std::vector<NodeId>{row});
  Text measure;
  tree.compute_layout(root, space(500, 500), measure);
  // The zero percent basis must not collapse the row while its own width is still being found:
  // each text counts with its natural 200, giving 400, and growing then shares that evenly, so the
  // second text starts at 200.
  EXPECT_EQ(tree.layout(row).size, (Size<float>{400, 20}));
  EXPECT_EQ(tree.layout(b), (Layout{{200, 0}, {200, 20}}));

  // Narrower than that, the row fits the space and the text wraps.
  LayoutTree narrow;
  NodeId c = narrow.new_measured_leaf(grows), d = narrow.new_measured_leaf(grows);
  NodeId row2 = narrow.new_node(flex(), std::vector<NodeId>{c, d});
  column.size.width = px(300);
  NodeId root2 = narrow.new_node(column, std::vector<NodeId>{row2});
  narrow.compute_layout(root2, space(500, 500), measure);
  // The two texts share 300 as 150 each, and 200 of text at 150 takes two lines.
  EXPECT_EQ(narrow.layout(row2).size, (Size<float>{300, 40}));
}

// Lines of text whose first baseline lies `ascent` below the top of each line box.
struct Lines {
  float line_height;
  float ascent;
  // Ignores the available space and never wraps: without a fixed size it is 50 wide and one line
  // high. The baseline stays at the ascent even when the height is imposed.
  Measurement operator()(NodeId, Size<std::optional<float>> known, Size<AvailableSpace>) const {
    return {{known.width.value_or(50.0f), known.height.value_or(line_height)}, ascent};
  }
};

TEST(MeasuredLeaf, BaselineAlignmentLinesUpTheReportedFirstBaselines) {
  // Big text (40 high, baseline 30) and small text (20 high, baseline 15, 4 px of top padding)
  // in a row aligned by baseline, and a box without a baseline (its bottom edge stands in).
  LayoutTree tree;
  NodeId big = tree.new_measured_leaf({});
  Style padded;
  padded.padding.top = lp(4);
  NodeId small = tree.new_measured_leaf(padded);
  Style boxed;
  boxed.size = {px(10), px(12)};
  NodeId box = tree.new_leaf(boxed);
  // Text nested in a column with padding: its baseline is the column's.
  Style column = flex(FlexDirection::Column);
  column.padding.top = lp(6);
  NodeId nested_text = tree.new_measured_leaf({});
  NodeId nested = tree.new_node(column, std::vector<NodeId>{nested_text});
  Style row = flex();
  row.align_items = AlignItems::Baseline;
  NodeId root = tree.new_node(row, std::vector<NodeId>{big, small, box, nested});
  auto measure = [](NodeId node, Size<std::optional<float>> known, Size<AvailableSpace> space) -> Measurement {
    // The first leaf created is the big text.
    return node.slot == 0 ? Lines{40, 30}(node, known, space) : Lines{20, 15}(node, known, space);
  };
  tree.compute_layout(root, space(500, 500), measure);
  // The big text's baseline (30) is the line's: everyone else moves down to it.
  EXPECT_EQ(tree.layout(big).location.y, 0);
  // The item's baseline counts from its border box, so the top padding is part of it: 4 + 15 = 19,
  // and the item moves down by 11 to reach 30.
  EXPECT_EQ(tree.layout(small).location.y, 30 - 4 - 15);
  EXPECT_EQ(tree.layout(box).location.y, 30 - 12);
  // The column passes on its child's baseline shifted by its own padding, 6 + 15 = 21, which
  // leaves an offset of 9.
  EXPECT_EQ(tree.layout(nested).location.y, 30 - 6 - 15);
  // The shifted items end at 35, 30 and 35, all above the big text's bottom edge at 40, so
  // alignment does not make the line higher.
  EXPECT_EQ(tree.layout(root).size.height, 40);
}

TEST(MeasuredLeaf, MaxContentRootTakesTheNaturalWidth) {
  LayoutTree tree;
  NodeId text = tree.new_measured_leaf({});
  NodeId root = tree.new_node(flex(), std::vector<NodeId>{text});
  Text measure;
  tree.compute_layout(root, {AvailableSpace::max_content(), AvailableSpace::max_content()}, measure);
  EXPECT_EQ(tree.layout(root).size, (Size<float>{200, 20}));
}

TEST(MeasuredLeaf, AutomaticMinimumKeepsTheLongestWord) {
  // Returns the laid-out width of a growing text beside a fixed box of 80 in a row of 100. No
  // argument leaves the minimum width at its default.
  auto run = [](std::optional<Dimension> min_width) {
    LayoutTree tree;
    Style text_style;
    text_style.flex_grow = 1;
    text_style.flex_basis = px(0);
    if (min_width) text_style.min_size.width = *min_width;
    NodeId text = tree.new_measured_leaf(text_style);
    Style fixed;
    fixed.size = {px(80), px(10)};
    fixed.flex_shrink = 0;
    NodeId box = tree.new_leaf(fixed);
    Style row = flex();
    row.size.width = px(100);
    NodeId root = tree.new_node(row, std::vector<NodeId>{box, text});
    Text measure;
    tree.compute_layout(root, space(500, 500), measure);
    return tree.unrounded_layout(text).size.width;
  };
  // Only 20 remain beside the box, but the automatic minimum holds the text at its longest word,
  // so the row overflows by 40. An explicit minimum of zero lifts that floor and the text gets
  // just the 20.
  EXPECT_FLOAT_EQ(run(std::nullopt), 60.0f);  // min-width: auto is the min-content width
  EXPECT_FLOAT_EQ(run(px(0)), 20.0f);
}

TEST(MeasuredLeaf, NestedContainersMeasureAPolynomialNumberOfTimes) {
  LayoutTree tree;
  NodeId node = tree.new_measured_leaf({});
  // Each round wraps the tree built so far in a new container, alternating rows and columns, so
  // the text ends up below twelve levels.
  for (int depth = 0; depth < 12; ++depth)
    node = tree.new_node(flex(depth % 2 ? FlexDirection::Column : FlexDirection::Row), std::vector<NodeId>{node});
  Text measure;
  tree.compute_layout(node, space(300, 300), measure);
  // Without the per-node cache every level multiplies the calls below it.
  EXPECT_LT(measure.known_seen.size(), 200u);
  EXPECT_EQ(tree.layout(node).size.height, 20.0f);
}

TEST(MeasuredLeaf, OnlyAShrinkingLineAsksForTheContentsMinimum) {
  // A column holding a row of text (20 high at the column's 300): sized by its content it fits
  // the row exactly and needs no automatic minimum; 10 high, it shrinks the row, which stops at
  // its content's minimum.
  struct Case {
    std::optional<float> column_height;
    bool asks_min_content_height;
    float row_height;
  };
  for (const Case& c : {Case{std::nullopt, false, 20}, Case{10.0f, true, 20}}) {
    SCOPED_TRACE(c.column_height.value_or(-1));
    LayoutTree tree;
    NodeId text = tree.new_measured_leaf({});
    Style row = flex();
    row.flex_wrap = FlexWrap::Wrap;
    NodeId wrapped = tree.new_node(row, std::vector<NodeId>{text});
    Style column = flex(FlexDirection::Column);
    column.size.width = px(300);
    if (c.column_height) column.size.height = px(*c.column_height);
    NodeId root = tree.new_node(column, std::vector<NodeId>{wrapped});
    Text measure;
    // The height is left open, so only the column's own height can make it too short for the row.
    tree.compute_layout(root, {AvailableSpace::definite(300), AvailableSpace::max_content()}, measure);
    // Looks at the height alone, since a min-content width may be asked for other reasons. One
    // such call anywhere in the pass is enough.
    bool asked = std::any_of(measure.space_seen.begin(), measure.space_seen.end(), [](const Size<AvailableSpace>& s) {
      return s.height.kind == AvailableSpace::Kind::MinContent;
    });
    EXPECT_EQ(asked, c.asks_min_content_height);
    // Both cases end at 20: the first because nothing shrinks, the second because the row stops at
    // its content's minimum and overflows the column of 10.
    EXPECT_FLOAT_EQ(tree.unrounded_layout(wrapped).size.height, c.row_height);
  }
}

TEST(Rounding, RoundsAbsoluteEdgesSoBoxesTouch) {
  LayoutTree tree;
  Style third;
  third.flex_grow = 1;
  third.flex_basis = px(0);
  std::vector<NodeId> items{tree.new_leaf(third), tree.new_leaf(third), tree.new_leaf(third)};
  Style row = flex();
  row.size = {px(100), px(10)};
  row.padding.left = LengthPercentage::length(0.4f);
  NodeId root = tree.new_node(row, items);
  tree.compute_layout(root, space(500, 500));
  // The padding comes out of the row's 100, leaving 99.6 for three equal items of 33.2.
  EXPECT_NEAR(tree.unrounded_layout(items[0]).size.width, 99.6f / 3, 1e-4);
  float edge = 0;
  for (NodeId id : items) {
    const Layout& l = tree.layout(id);
    // Each box must start exactly where the previous one ended. The exact edges 0.4, 33.6, 66.8
    // and 100 round to 0, 34, 67 and 100, so the widths are 34, 33 and 33. Rounding each width by
    // itself would give 33 three times and lose a unit.
    EXPECT_EQ(l.location.x, edge);
    EXPECT_EQ(l.size.width, std::round(l.size.width));
    edge = l.location.x + l.size.width;
  }
  EXPECT_EQ(edge, 100.0f);
  EXPECT_EQ(tree.layout(items[0]).size.width, 34.0f);  // 0.4 .. 33.6 -> 0 .. 34
}

TEST(FlexLayout, GapsSeparateItemsAndLines) {
  LayoutTree tree;
  Style item;
  item.size = {px(40), px(10)};
  std::vector<NodeId> items;
  for (int i = 0; i < 5; ++i) items.push_back(tree.new_leaf(item));
  Style row = flex();
  // Three items and the two gaps between them fill the line exactly: 3 * 40 + 2 * 10 = 140. A gap
  // counted after the last item would push the third one to the next line.
  row.size.width = px(140);
  row.flex_wrap = FlexWrap::Wrap;
  row.gap = {lp(10), lp(5)};
  NodeId root = tree.new_node(row, items);
  tree.compute_layout(root, space(500, 500));
  EXPECT_EQ(tree.layout(items[1]).location, (Point<float>{50, 0}));
  EXPECT_EQ(tree.layout(items[2]).location, (Point<float>{100, 0}));
  // The second line starts below the first line's 10 and the line gap of 5; its own 10 brings the
  // row's height to 25.
  EXPECT_EQ(tree.layout(items[3]).location, (Point<float>{0, 15}));
  EXPECT_EQ(tree.layout(root).size, (Size<float>{140, 25}));
}

TEST(FlexLayout, StartAndEndFollowThePhysicalAxis) {
  LayoutTree tree;
  Style item;
  item.size = {px(40), px(10)};
  NodeId a = tree.new_leaf(item);
  Style row = flex(FlexDirection::RowReverse);
  row.size = {px(100), px(50)};
  row.justify_content = AlignContent::Start;
  row.align_items = AlignItems::End;
  NodeId root = tree.new_node(row, std::vector<NodeId>{a});
  tree.compute_layout(root, space(500, 500));
  // Start means the left edge even though the row runs from right to left, where FlexStart would
  // put the item at 60. End puts it at the bottom, 50 - 10 = 40.
  EXPECT_EQ(tree.layout(a).location, (Point<float>{0, 40}));
}

TEST(FlexLayout, ScrollingAxesKeepRoomForTheirScrollbar) {
  LayoutTree tree;
  Style fill;
  fill.flex_grow = 1;
  NodeId child = tree.new_leaf(fill);
  Style scroller = flex();
  scroller.size = {px(100), px(50)};
  scroller.overflow = {Overflow::Visible, Overflow::Scroll};
  scroller.scrollbar_width = 8;
  NodeId root = tree.new_node(scroller, std::vector<NodeId>{child});
  tree.compute_layout(root, space(500, 500));
  // Scrolling vertically places the scrollbar beside the content, so it takes 8 from the width and
  // nothing from the height.
  EXPECT_EQ(tree.layout(child), (Layout{{0, 0}, {92, 50}}));
}

}  // namespace
}  // namespace flexlayout
