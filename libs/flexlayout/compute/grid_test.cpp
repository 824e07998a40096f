// The grid subset against results worked out by hand from CSS.
#include <gtest/gtest.h>

#include <cmath>

#include "flexlayout/tree/tree.h"

namespace flexlayout {
namespace {

Dimension px(float v) { return Dimension::length(v); }
Size<AvailableSpace> space(float w, float h) { return {AvailableSpace::definite(w), AvailableSpace::definite(h)}; }

Style grid(uint16_t cols, GridTemplate::Min min = GridTemplate::Min::Zero) {
  Style s;
  s.display = Display::Grid;
  s.grid_template_columns = {cols, min};
  return s;
}

Style tall(float h) {
  Style s;
  s.size.height = px(h);
  return s;
}

void expect_near(const Layout& l, float x, float y, float w, float h) {
  EXPECT_NEAR(l.location.x, x, 0.01f);
  EXPECT_NEAR(l.location.y, y, 0.01f);
  EXPECT_NEAR(l.size.width, w, 0.01f);
  EXPECT_NEAR(l.size.height, h, 0.01f);
}

TEST(GridLayout, EqualColumnsWithAutoPlacementAndGaps) {
  LayoutTree tree;
  std::vector<NodeId> items;
  for (int i = 0; i < 5; ++i) items.push_back(tree.new_leaf(i == 3 ? Style{} : tall(i == 4 ? 30 : 20)));
  Style g = grid(3);
  g.gap = {LengthPercentage::length(10), LengthPercentage::length(5)};
  NodeId r = tree.new_node(g, items);
  tree.compute_layout(r, space(300, 500));

  const float col = 280.0f / 3;
  expect_near(tree.unrounded_layout(items[0]), 0, 0, col, 20);
  expect_near(tree.unrounded_layout(items[2]), 2 * (col + 10), 0, col, 20);
  expect_near(tree.unrounded_layout(items[3]), 0, 25, col, 30);  // auto height: stretched to the row
  expect_near(tree.unrounded_layout(items[4]), col + 10, 25, col, 30);
  expect_near(tree.unrounded_layout(r), 0, 0, 300, 55);
}

TEST(GridLayout, LinesAndSpans) {
  LayoutTree tree;
  Style a = tall(10);  // auto
  Style b = tall(10);  // spans two columns: fits beside a
  b.grid_column = {GridPlacement::auto_(), GridPlacement::span(2)};
  Style c = tall(10);  // spans two: no room left in row 1
  c.grid_column = {GridPlacement::span(2), GridPlacement::auto_()};
  Style d = tall(10);  // explicit lines, last column of row 3
  d.grid_column = {GridPlacement::line(-2), GridPlacement::line(-1)};
  d.grid_row = {GridPlacement::line(3), GridPlacement::auto_()};
  NodeId na = tree.new_leaf(a), nb = tree.new_leaf(b), nc = tree.new_leaf(c), nd = tree.new_leaf(d);
  NodeId r = tree.new_node(grid(3), std::vector<NodeId>{na, nb, nc, nd});
  tree.compute_layout(r, space(300, 500));

  expect_near(tree.unrounded_layout(na), 0, 0, 100, 10);
  expect_near(tree.unrounded_layout(nb), 100, 0, 200, 10);
  expect_near(tree.unrounded_layout(nc), 0, 10, 200, 10);
  expect_near(tree.unrounded_layout(nd), 200, 20, 100, 10);
}

TEST(GridLayout, ItemsLockedToAFullRowOverlapRatherThanHang) {
  LayoutTree tree;
  Style wide = tall(10);
  wide.grid_row = {GridPlacement::line(1), GridPlacement::auto_()};
  wide.grid_column = {GridPlacement::span(2), GridPlacement::auto_()};
  NodeId a = tree.new_leaf(wide), b = tree.new_leaf(wide);
  NodeId r = tree.new_node(grid(2), std::vector<NodeId>{a, b});
  tree.compute_layout(r, space(100, 100));
  expect_near(tree.unrounded_layout(a), 0, 0, 100, 10);
  expect_near(tree.unrounded_layout(b), 0, 0, 100, 10);
}

TEST(GridLayout, MinContentColumnsKeepTheirContent) {
  LayoutTree tree;
  // A leaf whose content cannot get narrower than 80 and prefers 150.
  auto measure = [](NodeId, Size<std::optional<float>> known, Size<AvailableSpace> avail) {
    float w = known.width                                            ? *known.width
              : avail.width.kind == AvailableSpace::Kind::MinContent ? 80.0f
              : avail.width.kind == AvailableSpace::Kind::MaxContent ? 150.0f
                                                                     : std::clamp(avail.width.value, 80.0f, 150.0f);
    return Size<float>{w, 10};
  };
  NodeId wide = tree.new_measured_leaf({});
  NodeId other = tree.new_leaf(tall(10));
  NodeId r = tree.new_node(grid(2, GridTemplate::Min::MinContent), std::vector<NodeId>{wide, other});
  tree.compute_layout(r, space(100, 100), measure);
  expect_near(tree.unrounded_layout(wide), 0, 0, 80, 10);
  expect_near(tree.unrounded_layout(other), 80, 0, 20, 10);

  // With zero minimums the same content shares the width equally.
  LayoutTree plain;
  NodeId w2 = plain.new_measured_leaf({});
  NodeId o2 = plain.new_leaf(tall(10));
  NodeId r2 = plain.new_node(grid(2), std::vector<NodeId>{w2, o2});
  plain.compute_layout(r2, space(100, 100), measure);
  expect_near(plain.unrounded_layout(w2), 0, 0, 50, 10);
  expect_near(plain.unrounded_layout(o2), 50, 0, 50, 10);
}

TEST(GridLayout, RowTemplateSharesADefiniteHeight) {
  LayoutTree tree;
  Style g = grid(2);
  g.grid_template_rows = {2, GridTemplate::Min::Zero};
  g.size.height = px(100);
  Style centred = tall(10);
  centred.align_self = AlignItems::Center;
  centred.size.width = px(20);
  centred.justify_self = AlignItems::End;
  NodeId a = tree.new_leaf({}), b = tree.new_leaf(centred);
  NodeId r = tree.new_node(g, std::vector<NodeId>{a, b});
  tree.compute_layout(r, space(200, 500));
  expect_near(tree.unrounded_layout(a), 0, 0, 100, 50);
  expect_near(tree.unrounded_layout(b), 180, 20, 20, 10);
}

TEST(GridLayout, SizesToContentWithoutDefiniteSpace) {
  LayoutTree tree;
  Style item = tall(10);
  item.size.width = px(40);
  Style wide = tall(10);
  wide.size.width = px(70);
  NodeId a = tree.new_leaf(item), b = tree.new_leaf(wide);
  NodeId r = tree.new_node(grid(2), std::vector<NodeId>{a, b});
  tree.compute_layout(r, {AvailableSpace::max_content(), AvailableSpace::max_content()});
  // Both 1fr tracks take the largest share any item needs: 70.
  expect_near(tree.unrounded_layout(r), 0, 0, 140, 10);
  expect_near(tree.unrounded_layout(b), 70, 0, 70, 10);
}

}  // namespace
}  // namespace flexlayout
