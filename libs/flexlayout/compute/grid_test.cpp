// The grid subset against results worked out by hand from CSS.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "flexlayout/tree/tree.h"

namespace flexlayout {
namespace {

// Builds small grids, lays them out and compares each box with coordinates worked out by hand. A
// test creates its leaves first, since a parent is made from the ids of existing children, then
// the grid node, then runs compute_layout once on that root. Expected values go against
// unrounded_layout, because many of them are fractions that whole-pixel snapping would hide. The
// small style builders set only what a test depends on and leave the rest at the Style defaults.
// Table-driven tests build a new tree per case, so no case sees the state of another.
Dimension px(float v) { return Dimension::length(v); }
Size<AvailableSpace> space(float w, float h) { return {AvailableSpace::definite(w), AvailableSpace::definite(h)}; }

// Sets columns only. Rows come from the items as implicit auto rows unless a test also fills
// grid_template_rows, and cols of 0 leaves the grid without explicit columns.
Style grid(uint16_t cols, GridTemplate::Min min = GridTemplate::Min::Zero) {
  Style s;
  s.display = Display::Grid;
  s.grid_template_columns = {cols, min};
  return s;
}

// Width stays auto, so in a grid the item stretches across its column, while its height is what an
// auto row has to grow to.
Style tall(float h) {
  Style s;
  s.size.height = px(h);
  return s;
}

// Locations are relative to the parent, so an item's x and y count from the grid's own corner. The
// tolerance absorbs float error in thirds such as 93.333.
void expect_near(const Layout& l, float x, float y, float w, float h) {
  EXPECT_NEAR(l.location.x, x, 0.01f);
  EXPECT_NEAR(l.location.y, y, 0.01f);
  EXPECT_NEAR(l.size.width, w, 0.01f);
  EXPECT_NEAR(l.size.height, h, 0.01f);
}

TEST(GridLayout, EqualColumnsWithAutoPlacementAndGaps) {
  LayoutTree tree;
  std::vector<NodeId> items;
  // Items 0 to 2 fill the first row at 20 high. Item 3 has no height and sits beside item 4, so
  // the second row is 30 high and item 3 has to stretch to it.
  for (int i = 0; i < 5; ++i) items.push_back(tree.new_leaf(i == 3 ? Style{} : tall(i == 4 ? 30 : 20)));
  Style g = grid(3);
  // The width member separates columns and the height member separates rows, so the two different
  // values would expose swapped axes.
  g.gap = {LengthPercentage::length(10), LengthPercentage::length(5)};
  NodeId r = tree.new_node(g, items);
  tree.compute_layout(r, space(300, 500));

  // Two gaps of 10 come off the 300 before the three columns share it: 280 / 3 = 93.33. The second
  // row starts at 20 + 5 = 25 and the grid ends at 25 + 30 = 55.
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
  // With the start automatic and the end a span, the item keeps its size of two tracks and the
  // cursor chooses the line. Column 1 is taken by a, so columns 2 and 3 are used.
  b.grid_column = {GridPlacement::auto_(), GridPlacement::span(2)};
  Style c = tall(10);  // spans two: no room left in row 1
  // The span is now on the start side and must mean the same thing. Row 1 is full, so the item
  // moves to column 1 of row 2, at y = 10.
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

// Both items are fixed to row 1 and need both columns, so the second can never find free cells
// there. The search for a place has to end anyway, and the expected result puts both boxes at the
// origin.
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
    // A known width is returned unchanged, even below 80, because the engine has already decided
    // it. The 80 and 150 limits apply only while the engine is still asking how wide the content
    // wants to be.
    float w = known.width                                            ? *known.width
              : avail.width.kind == AvailableSpace::Kind::MinContent ? 80.0f
              : avail.width.kind == AvailableSpace::Kind::MaxContent ? 150.0f
                                                                     : std::clamp(avail.width.value, 80.0f, 150.0f);
    return Size<float>{w, 10};
  };
  NodeId wide = tree.new_measured_leaf({});
  NodeId other = tree.new_leaf(tall(10));
  // An equal share would be 50 each, below the 80 the first column must keep. That column is held
  // at 80 and the other takes the remaining 20.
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
  // Both template rows count although the two items fill only the first, so each row gets 50 of
  // the definite 100.
  g.grid_template_rows = {2, GridTemplate::Min::Zero};
  g.size.height = px(100);
  Style centred = tall(10);
  // The item's area is the second column, 100 to 200 across and 0 to 50 down. End alignment gives
  // x = 200 - 20 = 180 and centring gives y = (50 - 10) / 2 = 20.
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
  // With no definite width there is nothing to divide, so the fr size is derived from the items
  // instead.
  tree.compute_layout(r, {AvailableSpace::max_content(), AvailableSpace::max_content()});
  // Both 1fr tracks take the largest share any item needs: 70.
  expect_near(tree.unrounded_layout(r), 0, 0, 140, 10);
  expect_near(tree.unrounded_layout(b), 70, 0, 70, 10);
}

// ---- The items' own limits ----

TEST(GridLayout, ItemsKeepTheirMinimumAndMaximumSizes) {
  struct Case {
    const char* name;
    std::function<void(Style&)> edit;
    float x, y, w, h;  // the first item, in a 100 x 50 grid area
  };
  const Case cases[] = {
      {"min-width beyond the track", [](Style& s) { s.min_size.width = px(150); }, 0, 0, 150, 50},
      {"min-width beyond an explicit width",
       [](Style& s) {
         s.size.width = px(60);
         s.min_size.width = px(150);
       },
       0, 0, 150, 50},
      {"max-width below the area starts the item", [](Style& s) { s.max_size.width = px(40); }, 0, 0, 40, 50},
      {"max-width below an explicit width",
       [](Style& s) {
         s.size.width = px(90);
         s.max_size.width = px(40);
       },
       0, 0, 40, 50},
      {"max-width below an explicit width, centred",
       [](Style& s) {
         s.size.width = px(90);
         s.max_size.width = px(40);
         // The free space must be measured after clamping: (100 - 40) / 2 = 30. Using the
         // unclamped width of 90 would give 5.
         s.justify_self = AlignItems::Center;
       },
       30, 0, 40, 50},
      {"min-height beyond the row", [](Style& s) { s.min_size.height = px(80); }, 0, 0, 100, 80},
      {"max-height below the row", [](Style& s) { s.max_size.height = px(20); }, 0, 0, 100, 20},
      {"max-height below an explicit height",
       [](Style& s) {
         s.size.height = px(45);
         s.max_size.height = px(20);
       },
       0, 0, 100, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutTree tree;
    Style first;
    c.edit(first);
    Style g = grid(2);
    g.grid_template_rows = {2, GridTemplate::Min::Zero};
    // Both axes are definite and the track minimums are zero, so every area is 100 x 50 whatever
    // the first item asks for. An item larger than that overflows its area.
    g.size = {px(200), px(100)};
    NodeId a = tree.new_leaf(first), b = tree.new_leaf({});
    NodeId r = tree.new_node(g, std::vector<NodeId>{a, b});
    tree.compute_layout(r, space(200, 100));
    expect_near(tree.unrounded_layout(a), c.x, c.y, c.w, c.h);
    expect_near(tree.unrounded_layout(b), 100, 0, 100, 50);  // the tracks do not move
  }
}

TEST(GridLayout, AnItemsMinimumWidthWidensAMinContentColumn) {
  LayoutTree tree;
  Style wide;
  wide.size.width = px(60);
  // The minimum overrides the explicit 60, so the column's min-content size is 150. That exceeds
  // the equal share of 100, which leaves 50 for the second column. Neither leaf has a height, so
  // the row is 0 high.
  wide.min_size.width = px(150);
  NodeId a = tree.new_leaf(wide), b = tree.new_leaf({});
  NodeId r = tree.new_node(grid(2, GridTemplate::Min::MinContent), std::vector<NodeId>{a, b});
  tree.compute_layout(r, space(200, 100));
  expect_near(tree.unrounded_layout(a), 0, 0, 150, 0);
  expect_near(tree.unrounded_layout(b), 150, 0, 50, 0);
}

// ---- Track alignment ----

// A grid of two columns: fixed heights in the first, items stretched to their row in the second.
struct RowsGrid {
  LayoutTree tree;
  std::vector<NodeId> fixed, stretched;
  NodeId root;

  // Items are added in pairs, and auto placement over two columns then puts fixed[i] and
  // stretched[i] together in row i. Layout has already run when the constructor returns.
  RowsGrid(std::vector<float> heights, const std::function<void(Style&)>& edit) {
    std::vector<NodeId> items;
    for (float h : heights) {
      fixed.push_back(tree.new_leaf(tall(h)));
      stretched.push_back(tree.new_leaf({}));
      items.push_back(fixed.back());
      items.push_back(stretched.back());
    }
    Style g = grid(2);
    g.size.height = px(200);
    // Runs after the defaults, so a test can override them, and before new_node, which copies the
    // style into the tree; a later edit would have no effect.
    edit(g);
    root = tree.new_node(g, items);
    tree.compute_layout(root, space(100, 500));
  }
  // The row of item i, as its stretched item shows it.
  std::pair<float, float> row(std::size_t i) const {
    const Layout& l = tree.unrounded_layout(stretched[i]);
    return {l.location.y, l.size.height};
  }
};

TEST(GridLayout, AlignContentPlacesTheRowsInTheFreeSpace) {
  // Rows of 20 and 30 with a gap of 10 in 200: 140 px free.
  struct Case {
    const char* name;
    std::optional<AlignContent> align;
    float y1, h1, y2, h2;
  };
  const Case cases[] = {
      {"normal: auto rows share the free space", std::nullopt, 0, 90, 100, 100},
      {"stretch", AlignContent::Stretch, 0, 90, 100, 100},
      {"start", AlignContent::Start, 0, 20, 30, 30},
      {"flex-start", AlignContent::FlexStart, 0, 20, 30, 30},
      {"end", AlignContent::End, 140, 20, 170, 30},
      {"flex-end", AlignContent::FlexEnd, 140, 20, 170, 30},
      {"center", AlignContent::Center, 70, 20, 100, 30},
      {"space-between", AlignContent::SpaceBetween, 0, 20, 170, 30},
      {"space-around", AlignContent::SpaceAround, 35, 20, 135, 30},
      {"space-evenly", AlignContent::SpaceEvenly, 140.0f / 3, 20, 30 + 280.0f / 3, 30},
  };
  // Stretch adds 70 to each row, giving 90 and 100. Space-around puts 140 / 4 = 35 on each side of
  // a row, so the second starts at 35 + 20 + 35 + 10 + 35 = 135. Space-evenly uses three shares of
  // 46.67.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RowsGrid g({20, 30}, [&](Style& s) {
      s.gap.height = LengthPercentage::length(10);
      s.align_content = c.align;
    });
    EXPECT_NEAR(g.row(0).first, c.y1, 0.01f);
    EXPECT_NEAR(g.row(0).second, c.h1, 0.01f);
    EXPECT_NEAR(g.row(1).first, c.y2, 0.01f);
    EXPECT_NEAR(g.row(1).second, c.h2, 0.01f);
    // The fixed item must start where its row starts, even when stretching has made the row taller
    // than the item.
    EXPECT_NEAR(g.tree.unrounded_layout(g.fixed[1]).location.y, c.y2, 0.01f);
    EXPECT_NEAR(g.tree.unrounded_layout(g.root).size.height, 200, 0.01f);
  }
}

TEST(GridLayout, AnItemSpanningRowsTakesTheSpaceDistributedBetweenThem) {
  LayoutTree tree;
  std::vector<NodeId> items;
  for (int i = 0; i < 3; ++i) items.push_back(tree.new_leaf(tall(20)));
  Style spanning;
  // Fixing both axes reserves column 2 of rows 1 and 2. The three automatic items are pushed into
  // column 1, one per row, although they come earlier in the child list.
  spanning.grid_column = {GridPlacement::line(2), GridPlacement::auto_()};
  spanning.grid_row = {GridPlacement::line(1), GridPlacement::span(2)};
  items.push_back(tree.new_leaf(spanning));
  Style g = grid(2);
  g.size.height = px(200);
  g.align_content = AlignContent::SpaceBetween;
  NodeId r = tree.new_node(g, items);
  tree.compute_layout(r, space(100, 500));
  // 140 px free, 70 between each pair of rows.
  expect_near(tree.unrounded_layout(items[1]), 0, 90, 50, 20);
  expect_near(tree.unrounded_layout(items[2]), 0, 180, 50, 20);
  // The item covers two rows of 20 and the 70 distributed between them, 110 in all.
  expect_near(tree.unrounded_layout(items[3]), 50, 0, 50, 110);
}

TEST(GridLayout, JustifyContentAlignsColumnsThatOverflow) {
  // Two min-content columns of 150 in 200: 100 px too wide.
  struct Case {
    const char* name;
    AlignContent justify;
    float x1, x2;
  };
  const Case cases[] = {
      {"start", AlignContent::Start, 0, 150},
      {"center", AlignContent::Center, -50, 100},
      {"end", AlignContent::End, -100, 50},
      {"space-between falls back to start", AlignContent::SpaceBetween, 0, 150},
      {"space-around falls back to start", AlignContent::SpaceAround, 0, 150},
  };
  // Negative free space is still aligned by center and end: -100 / 2 = -50 and -100. The space-*
  // values have nothing to distribute and must not pull the columns past the start edge.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutTree tree;
    Style wide = tall(10);
    wide.size.width = px(150);
    NodeId a = tree.new_leaf(wide), b = tree.new_leaf(wide);
    Style g = grid(2, GridTemplate::Min::MinContent);
    g.justify_content = c.justify;
    NodeId r = tree.new_node(g, std::vector<NodeId>{a, b});
    tree.compute_layout(r, space(200, 100));
    expect_near(tree.unrounded_layout(a), c.x1, 0, 150, 10);
    expect_near(tree.unrounded_layout(b), c.x2, 0, 150, 10);
  }
}

TEST(GridLayout, JustifyContentCentresAutoColumns) {
  LayoutTree tree;
  Style item = tall(10);
  item.size.width = px(60);
  NodeId a = tree.new_leaf(item);
  Style g = grid(0);  // one implicit auto column
  // Centring keeps the auto column at its content width of 60 instead of stretching it to 200, so
  // it starts at (200 - 60) / 2 = 70.
  g.justify_content = AlignContent::Center;
  NodeId r = tree.new_node(g, std::vector<NodeId>{a});
  tree.compute_layout(r, space(200, 100));
  expect_near(tree.unrounded_layout(a), 70, 0, 60, 10);
}

}  // namespace
}  // namespace flexlayout
