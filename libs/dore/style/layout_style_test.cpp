/*
 * Checks the conversion to the layout engine's style field by field, then lays out a small tree to
 * see that the numbers work together. Rem sizes and scales are chosen so that results are easy to
 * work out by hand, and the scale is left at 1 where lengths do not matter.
 */
#include "dore/style/layout_style.h"

#include <gtest/gtest.h>

#include "flexlayout/tree/tree.h"

namespace dore {
namespace {

using flexlayout::Dimension;
using flexlayout::LengthPercentage;

// With a rem of 16 and a scale of 1.5, 10 rems become 10 * 16 * 1.5 = 240 and 4 pixels become 6.
// The fraction 0.5 passes unscaled, since it is relative to a parent size that is already in
// device pixels.
TEST(LayoutStyle, LengthsResolveRemsAndScaleIntoDevicePixels) {
  Style style;
  style.size.width = Length::rems(10);
  style.size.height = Length::fraction_of(0.5f);
  style.min_size.width = Length::pixels(4);
  style.scrollbar_width = FixedLength::rems(0.5f);
  style.aspect_ratio = 2.0f;
  style.flex_basis = Length::pixels(8);

  auto out = to_layout_style(style, px(16), 1.5f);
  EXPECT_EQ(out.size.width, Dimension::length(240));
  EXPECT_EQ(out.size.height, Dimension::percent(0.5f));
  EXPECT_EQ(out.min_size.width, Dimension::length(6));
  // Sizes that were never set arrive as auto, not as a length of zero.
  EXPECT_EQ(out.min_size.height, Dimension::auto_());
  EXPECT_EQ(out.max_size.width, Dimension::auto_());
  EXPECT_EQ(out.scrollbar_width, 12.0f);
  EXPECT_EQ(out.aspect_ratio, 2.0f);
  EXPECT_EQ(out.flex_basis, Dimension::length(12));
}

TEST(LayoutStyle, EdgesKeepTheirSides) {
  Style style;
  // Values are listed as top, right, bottom, left, while the engine's edges are filled in another
  // order. Each side differs from the others, so a swapped pair would fail.
  style.margin = {Length::pixels(1), Length::pixels(2), Length::auto_(), Length::pixels(4)};
  style.padding = {RelativeLength::pixels(1), RelativeLength::fraction_of(0.25f), RelativeLength::rems(1),
                   RelativeLength::pixels(4)};
  style.border_widths = {FixedLength::pixels(1), FixedLength::pixels(2), FixedLength::pixels(3), FixedLength::rems(1)};
  style.inset.left = Length::pixels(7);
  style.gap = {RelativeLength::pixels(3), RelativeLength::fraction_of(0.1f)};

  // At a rem of 10 and a scale of 2, one rem gives 20 and one pixel gives 2, which keeps the two
  // units apart in the results.
  auto out = to_layout_style(style, px(10), 2.0f);
  EXPECT_EQ(out.margin.top, Dimension::length(2));
  EXPECT_EQ(out.margin.right, Dimension::length(4));
  EXPECT_EQ(out.margin.bottom, Dimension::auto_());
  EXPECT_EQ(out.margin.left, Dimension::length(8));
  EXPECT_EQ(out.padding.top, LengthPercentage::length(2));
  EXPECT_EQ(out.padding.right, LengthPercentage::percent(0.25f));
  EXPECT_EQ(out.padding.bottom, LengthPercentage::length(20));
  EXPECT_EQ(out.padding.left, LengthPercentage::length(8));
  EXPECT_EQ(out.border.top, LengthPercentage::length(2));
  EXPECT_EQ(out.border.right, LengthPercentage::length(4));
  EXPECT_EQ(out.border.bottom, LengthPercentage::length(6));
  EXPECT_EQ(out.border.left, LengthPercentage::length(20));
  EXPECT_EQ(out.inset.left, Dimension::length(14));
  EXPECT_EQ(out.inset.top, Dimension::auto_());
  EXPECT_EQ(out.gap.width, LengthPercentage::length(6));
  EXPECT_EQ(out.gap.height, LengthPercentage::percent(0.1f));
}

// Picks variants from the middle and end of the enumerations, where a differing order would show.
TEST(LayoutStyle, EnumerationsMapByName) {
  Style style;
  style.display = Display::Grid;
  style.overflow = {Overflow::Scroll, Overflow::Clip};
  style.position = Position::Absolute;
  style.flex_direction = FlexDirection::ColumnReverse;
  style.flex_wrap = FlexWrap::Wrap;
  style.align_items = AlignItems::Baseline;
  style.justify_content = AlignContent::SpaceBetween;
  style.flex_grow = 2;
  style.flex_shrink = 0;

  auto out = to_layout_style(style, px(16), 1);
  EXPECT_EQ(out.display, flexlayout::Display::Grid);
  EXPECT_EQ(out.overflow.x, flexlayout::Overflow::Scroll);
  EXPECT_EQ(out.overflow.y, flexlayout::Overflow::Clip);
  EXPECT_EQ(out.position, flexlayout::Position::Absolute);
  EXPECT_EQ(out.flex_direction, flexlayout::FlexDirection::ColumnReverse);
  EXPECT_EQ(out.flex_wrap, flexlayout::FlexWrap::Wrap);
  EXPECT_EQ(out.align_items, flexlayout::AlignItems::Baseline);
  EXPECT_EQ(out.justify_content, flexlayout::AlignContent::SpaceBetween);
  // Alignments left unset must stay empty, so that the engine's own defaults still apply.
  EXPECT_FALSE(out.align_self.has_value());
  EXPECT_FALSE(out.align_content.has_value());
  EXPECT_FALSE(out.justify_items.has_value());
  EXPECT_EQ(out.flex_grow, 2.0f);
  EXPECT_EQ(out.flex_shrink, 0.0f);
}

TEST(LayoutStyle, GridCountsBecomeTemplatesAndMinContentColumnsWin) {
  Style style;
  style.grid_cols = 3;
  style.grid_cols_min_content = 2;
  style.grid_rows = 4;
  // Rows come first and columns second; the four placements cover line, span, auto and a negative
  // line.
  style.grid_location =
      GridLocation{{GridPlacement::line(2), GridPlacement::span(3)}, {GridPlacement::auto_(), GridPlacement::line(-1)}};
  auto out = to_layout_style(style, px(16), 1);
  EXPECT_EQ(out.grid_template_columns, (flexlayout::GridTemplate{2, flexlayout::GridTemplate::Min::MinContent}));
  EXPECT_EQ(out.grid_template_rows, (flexlayout::GridTemplate{4, flexlayout::GridTemplate::Min::Zero}));
  EXPECT_EQ(out.grid_row.start, flexlayout::GridPlacement::line(2));
  EXPECT_EQ(out.grid_row.end, flexlayout::GridPlacement::span(3));
  EXPECT_EQ(out.grid_column.start, flexlayout::GridPlacement::auto_());
  EXPECT_EQ(out.grid_column.end, flexlayout::GridPlacement::line(-1));

  // Without the min-content count the plain count of 3 takes effect, with a minimum of zero.
  style.grid_cols_min_content.reset();
  EXPECT_EQ(to_layout_style(style, px(16), 1).grid_template_columns,
            (flexlayout::GridTemplate{3, flexlayout::GridTemplate::Min::Zero}));
  // A default style has no column count, and the template then keeps a count of 0.
  EXPECT_EQ(to_layout_style(Style{}, px(16), 1).grid_template_columns.count, 0);
}

// At a scale of 2 the row is 200 by 40 with 10 of left padding, and the fixed child is 1 * 10 * 2
// = 20 wide. The growing child takes the rest, 200 - 10 - 20 = 170, so the fixed one starts at 10
// + 170 = 180.
TEST(LayoutStyle, ConvertedStylesLayOutInDevicePixels) {
  Style row;
  row.display = Display::Flex;
  row.size = {Length::pixels(100), Length::pixels(20)};
  row.padding.left = RelativeLength::pixels(5);
  Style grow;
  grow.flex_grow = 1;
  Style fixed;
  fixed.size.width = Length::rems(1);

  flexlayout::LayoutTree tree;
  const float scale = 2;
  auto first = tree.new_leaf(to_layout_style(grow, px(10), scale));
  auto second = tree.new_leaf(to_layout_style(fixed, px(10), scale));
  flexlayout::NodeId children[] = {first, second};
  // Children must exist before their parent, since the node takes their ids.
  auto root = tree.new_node(to_layout_style(row, px(10), scale), children);
  // The root has a definite size, so the max-content space does not change its 200 by 40.
  tree.compute_layout(root, {flexlayout::AvailableSpace::max_content(), flexlayout::AvailableSpace::max_content()});

  EXPECT_EQ(tree.layout(root).size, (flexlayout::Size<float>{200, 40}));
  EXPECT_EQ(tree.layout(first).location.x, 10);
  EXPECT_EQ(tree.layout(first).size.width, 170);
  EXPECT_EQ(tree.layout(second).location.x, 180);
  EXPECT_EQ(tree.layout(second).size.width, 20);
}

}  // namespace
}  // namespace dore
