// Block layout against results worked out by hand from CSS.
#include <gtest/gtest.h>

#include "flexlayout/tree/tree.h"

namespace flexlayout {
namespace {

// Sizes, margins and insets in a Style hold a Dimension, which can be auto, while padding and
// border hold a LengthPercentage, so the tests need a helper for both types.
Dimension px(float v) { return Dimension::length(v); }
LengthPercentage lp(float v) { return LengthPercentage::length(v); }
Size<AvailableSpace> space(float w, float h) { return {AvailableSpace::definite(w), AvailableSpace::definite(h)}; }

// The width keeps its default, so a block container gives such a leaf the width it has to offer,
// 190 in the first test.
Style height(float h) {
  Style s;
  s.size.height = px(h);
  return s;
}

TEST(BlockLayout, StacksChildrenAndCollapsesSiblingMargins) {
  LayoutTree tree;
  Style a = height(30);
  a.margin.bottom = px(10);
  Style b = height(20);
  b.margin.top = px(15);
  // A negative margin is added to the positive one it meets instead of competing for the maximum:
  // -4 and 10 leave a gap of 6, which puts the third child at 48 + 20 + 6 = 74.
  b.margin.bottom = px(-4);
  Style c = height(10);
  c.margin.top = px(10);
  NodeId na = tree.new_leaf(a), nb = tree.new_leaf(b), nc = tree.new_leaf(c);
  Style root;
  root.size.width = px(200);
  // Edges lists left, right, top, bottom, so the content box starts at (5, 3) and is 200 - 5 - 5 =
  // 190 wide.
  root.padding = {lp(5), lp(5), lp(3), lp(2)};
  NodeId r = tree.new_node(root, std::vector<NodeId>{na, nb, nc});
  tree.compute_layout(r, space(800, 600));

  EXPECT_EQ(tree.layout(na), (Layout{{5, 3}, {190, 30}}));
  EXPECT_EQ(tree.layout(nb), (Layout{{5, 48}, {190, 20}}));  // max(10, 15) between
  EXPECT_EQ(tree.layout(nc), (Layout{{5, 74}, {190, 10}}));  // -4 + 10 between
  // 3 of top padding + 30 + 15 + 20 + 6 + 10 + 2 of bottom padding = 86.
  EXPECT_EQ(tree.layout(r).size, (Size<float>{200, 86}));    // no collapse through the padding
}

TEST(BlockLayout, FillsTheOfferedWidthAndCentresWithAutoMargins) {
  LayoutTree tree;
  Style fixed = height(10);
  fixed.size.width = px(100);
  // Two auto margins halve the free space: (300 - 100) / 2 = 100, and the 2 px border moves the
  // box to x = 102.
  fixed.margin.left = Dimension::auto_();
  fixed.margin.right = Dimension::auto_();
  Style pushed = height(10);
  // The percentage resolves against the 300 px inside the border, not the 304 offered, and gives
  // 75. The single auto margin takes the other 225, so x = 2 + 225 = 227.
  pushed.size.width = Dimension::percent(0.25f);
  pushed.margin.left = Dimension::auto_();
  NodeId nf = tree.new_leaf(fixed), np = tree.new_leaf(pushed);
  Style root;
  root.border = {lp(2), lp(2), lp(1), lp(1)};
  NodeId r = tree.new_node(root, std::vector<NodeId>{nf, np});
  tree.compute_layout(r, space(304, 600));

  EXPECT_EQ(tree.layout(r).size, (Size<float>{304, 22}));
  EXPECT_EQ(tree.layout(nf), (Layout{{102, 1}, {100, 10}}));
  EXPECT_EQ(tree.layout(np), (Layout{{227, 11}, {75, 10}}));
}

TEST(BlockLayout, ShrinksToContentUnderMaxContent) {
  LayoutTree tree;
  Style wide = height(10);
  wide.size.width = px(120);
  Style narrow = height(10);
  narrow.size.width = px(40);
  // The margin counts towards the content width, but 10 + 40 = 50 is still less than 120, so the
  // wide child decides.
  narrow.margin.left = px(10);
  NodeId nw = tree.new_leaf(wide), nn = tree.new_leaf(narrow);
  NodeId r = tree.new_node({}, std::vector<NodeId>{nw, nn});
  tree.compute_layout(r, {AvailableSpace::max_content(), AvailableSpace::max_content()});
  EXPECT_EQ(tree.layout(r).size, (Size<float>{120, 20}));
  EXPECT_EQ(tree.layout(nn).location, (Point<float>{10, 10}));
}

TEST(BlockLayout, PlacesAbsoluteChildrenAgainstThePaddingBox) {
  LayoutTree tree;
  Style abs;
  abs.position = Position::Absolute;
  abs.inset.right = px(10);
  abs.inset.bottom = px(5);
  abs.size = {px(30), px(20)};
  Style stretched;
  stretched.position = Position::Absolute;
  stretched.inset = {px(0), px(0), px(0), px(0)};
  NodeId na = tree.new_leaf(abs), ns = tree.new_leaf(stretched);
  Style root;
  root.size = {px(200), px(100)};
  // The border leaves a padding box of 192 by 92 at (4, 4). The padding set next must not move or
  // shrink either child.
  root.border = {lp(4), lp(4), lp(4), lp(4)};
  root.padding = {lp(10), lp(10), lp(10), lp(10)};
  NodeId r = tree.new_node(root, std::vector<NodeId>{na, ns});
  tree.compute_layout(r, space(800, 600));
  // x = 4 + 192 - 10 - 30 = 156 and y = 4 + 92 - 5 - 20 = 71.
  EXPECT_EQ(tree.layout(na), (Layout{{156, 71}, {30, 20}}));
  EXPECT_EQ(tree.layout(ns), (Layout{{4, 4}, {192, 92}}));
}

// An absolutely placed box of auto width with only `right` set shrinks to its content (a 12 px
// bar under a 4 px padding), whatever its own display: only both insets set stretch it.
TEST(BlockLayout, AnAbsoluteBoxWithOneHorizontalInsetShrinksToItsContent) {
  struct Case {
    Display display;
    FlexDirection direction;
  };
  // Flex is tried in both directions because the width is the main axis in a row and the cross
  // axis in a column.
  for (const Case& c : {Case{Display::Block, FlexDirection::Row}, Case{Display::Flex, FlexDirection::Row},
                        Case{Display::Flex, FlexDirection::Column}, Case{Display::Grid, FlexDirection::Row}}) {
    for (Display parent : {Display::Block, Display::Flex}) {
      SCOPED_TRACE(testing::Message() << "display " << int(c.display) << " direction " << int(c.direction)
                                      << " in a parent of display " << int(parent));
      LayoutTree tree;
      Style bar;
      bar.size = {px(12), px(30)};
      NodeId nb = tree.new_leaf(bar);
      Style overlay;
      overlay.display = c.display;
      overlay.flex_direction = c.direction;
      overlay.position = Position::Absolute;
      overlay.inset.right = px(10);
      overlay.inset.top = px(0);
      overlay.padding = {lp(4), lp(4), lp(0), lp(0)};
      NodeId no = tree.new_node(overlay, std::vector<NodeId>{nb});
      Style root;
      root.display = parent;
      root.size = {px(200), px(100)};
      NodeId r = tree.new_node(root, std::vector<NodeId>{no});
      tree.compute_layout(r, space(800, 600));
      // 12 of content + 4 + 4 of padding = 20, and x = 200 - 10 - 20 = 170.
      EXPECT_EQ(tree.layout(no).size.width, 20);
      EXPECT_EQ(tree.layout(no).location.x, 170);
    }
  }
}

}  // namespace
}  // namespace flexlayout
