#include "headless/components/data_grid/data_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "dore/input/app_input.h"
#include "headless/components/data_grid/column_resize.h"
#include "headless/components/scrollbar/scrollbar.h"
#include "headless/test_support/overlay_window.h"

namespace headless::data_grid {
namespace {

using dore::px;

Column column(const char* id, float width, bool pinned = false, bool resizable = false) {
  Column out;
  out.id = dore::SharedString::from_static(id);
  out.name = out.id;
  out.default_width = width;
  out.is_pinned = pinned;
  out.is_resizable = resizable;
  return out;
}

std::vector<float> widths(const std::vector<ColumnRenderer>& columns) {
  std::vector<float> out;
  for (const ColumnRenderer& c : columns) out.push_back(c.width);
  return out;
}

TEST(DataGridColumns, StateFollowsThePositionAndNewColumnsStartAtTheirDefaults) {
  std::vector<ColumnRenderer> state;
  rebuild_columns(state, {column("a", 100), column("b", 120, true), column("c", 140)});
  EXPECT_EQ(widths(state), (std::vector<float>{100, 120, 140}));
  EXPECT_EQ(state[0].non_pinned_ix, 0u);
  EXPECT_EQ(state[1].non_pinned_ix, std::nullopt);
  EXPECT_EQ(state[2].non_pinned_ix, 1u);
  EXPECT_EQ(pinned_width(state), 120);

  state[0].width = 300;
  // One fewer: the last is dropped, the others keep their widths.
  rebuild_columns(state, {column("a", 100), column("b", 120)});
  EXPECT_EQ(widths(state), (std::vector<float>{300, 120}));
  // Inserted at the front: the widths stay with the positions; the new last one starts fresh.
  Column sorted = column("c", 50);
  sorted.default_column_sort = ColumnSort::Descending;
  sorted.ix = 99;
  rebuild_columns(state, {column("z", 10), column("a", 100), sorted});
  EXPECT_EQ(widths(state), (std::vector<float>{300, 120, 50}));
  EXPECT_EQ(state[0].column.id, "z");
  EXPECT_EQ(state[2].column_sort, ColumnSort::Descending);
  EXPECT_EQ(state[2].column.ix, 2u) << "the host's ix is replaced by the position";
  EXPECT_EQ(state[2].non_pinned_ix, 2u);
}

TEST(DataGridRows, HeightsBySize) {
  const std::pair<std::uint8_t, float> cases[] = {{0, 26}, {1, 30}, {2, 32}, {3, 40}, {9, 40}};
  for (auto [size, height] : cases) EXPECT_EQ(row_height(size), height) << int(size);
}

TEST(ColumnResize, TheWidthFollowsThePointerFromThePress) {
  struct Case {
    float x;
    float expected;
  };
  // Width 150 pressed at x 500, limits 40 to 400.
  const Case cases[] = {
      {500, 150},                                         // no travel: no narrowing at the grab
      {501, 151},  {520.7f, 170}, {450, 100}, {100, 40},  // raised to the minimum
      {2000, 400},                                        // lowered to the maximum
  };
  for (const Case& c : cases) EXPECT_EQ(resized_width(150, 500, c.x, 40, 400), c.expected) << c.x;
  EXPECT_EQ(resized_width(150, 500, std::nanf(""), 40, 400), 150);
}

TEST(ColumnResize, APointerLeftOfTheGridScrollsOnlyForAColumnNearItsLeftEdge) {
  dore::Bounds<dore::Pixels> grid{{px(100), px(0)}, {px(400), px(300)}};
  struct Case {
    float x, column_left, column_width, expected;
  };
  const Case cases[] = {
      {90, 60, 50, -9},     // right edge 110 < 120: one pixel
      {90, 60, 70, -10},    // right edge 130: not near
      {300, 60, 50, -10},   // pointer inside the grid
      {600, 460, 50, -10},  // right of the grid: never
  };
  for (const Case& c : cases) {
    dore::Bounds<dore::Pixels> column{{px(c.column_left), px(0)}, {px(c.column_width), px(26)}};
    EXPECT_EQ(auto_scrolled_x(-10, c.x, grid, column), c.expected) << c.x << " " << c.column_width;
  }
}

// A grid filling a 400 x 300 window: a pinned "id" column of 80 and two resizable ones of 100,
// every cell filled with its column's colour, the renderer kept by the test.
struct GridWindow {
  explicit GridWindow(std::size_t rows_in)
      : rows(rows_in),
        window(
            [this](dore::Window&, dore::App& app) {
              if (!renderer) renderer = app.new_entity<DataGridRenderer>(DataGridRenderer{});
              return dore::into_any_element(
                  DataGrid()
                      .base(dore::div().size(400, 300))
                      .renderer(*renderer)
                      .columns([](dore::App&) {
                        return std::vector<Column>{column("id", 80, true), column("name", 100, false, true),
                                                   column("size", 100, false, true)};
                      })
                      .row_count([this](dore::App&) { return rows; })
                      .render_row([](std::size_t, dore::Window&, dore::App&) { return dore::div(); })
                      .render_head_cell(
                          [](dore::Div div, const ColumnRenderer&, dore::Window&, dore::App&) { return div; })
                      .render_cell(
                          [this](dore::Div div, std::size_t row, const ColumnRenderer& c, dore::Window&, dore::App&) {
                            rendered_rows.insert(row);
                            return std::move(div).bg(colour(c.column.ix));
                          })
                      .render_empty([this](dore::Window&, dore::App&) {
                        ++empties;
                        return dore::div().size(10, 10);
                      })
                      .width_limits(40, 300));
            },
            {px(400), px(300)}) {}
  static dore::Hsla colour(std::size_t ix) { return dore::Hsla{0.1f * float(ix + 1), 1, 0.5f, 1}; }
  // The widths of the painted cells of column `ix`.
  std::set<float> cell_widths(std::size_t ix) const {
    std::set<float> out;
    for (const dore::Quad& quad : window.scene().quads()) {
      if (quad.fill.color == colour(ix)) out.insert(quad.bounds.size.width.value);
    }
    return out;
  }
  float width(std::size_t ix) const { return window.app->read(*renderer).columns.at(ix).width; }

  std::size_t rows;
  std::set<std::size_t> rendered_rows;
  int empties = 0;
  std::optional<dore::Entity<DataGridRenderer>> renderer;
  test::OverlayWindow window;
};

TEST(DataGridElement, OnlyVisibleRowsAreBuiltAndCellsTakeTheirWidthsFromTheFirstFrame) {
  GridWindow grid(1000);
  // 300 - 26 of body at 26 a row: rows 0 to 10.
  ASSERT_FALSE(grid.rendered_rows.empty());
  EXPECT_EQ(*grid.rendered_rows.begin(), 0u);
  EXPECT_LE(*grid.rendered_rows.rbegin(), 12u);
  EXPECT_EQ(grid.cell_widths(0), (std::set<float>{80}));
  // The vertical thumb runs along the grid's right edge once the rows' extent is known.
  grid.window.redraw();
  const scrollbar::ScrollbarStyle& bar = scrollbar::scrollbar_style(*grid.window.app);
  std::vector<float> thumbs;
  for (const dore::Quad& quad : grid.window.scene().quads()) {
    if (quad.fill.color == bar.ready) thumbs.push_back(quad.bounds.origin.x.value + quad.bounds.size.width.value);
  }
  ASSERT_FALSE(thumbs.empty());
  EXPECT_GT(thumbs.front(), 400.0f - bar.thickness);
  EXPECT_EQ(grid.cell_widths(1), (std::set<float>{100}));
  EXPECT_EQ(grid.cell_widths(2), (std::set<float>{100}));
  EXPECT_EQ(grid.empties, 0);
}

TEST(DataGridElement, NoRowsShowTheEmptyStateAndNoList) {
  GridWindow grid(0);
  EXPECT_GE(grid.empties, 1);
  EXPECT_TRUE(grid.rendered_rows.empty());
}

TEST(DataGridElement, DraggingAHandleResizesTheColumnAndItsCellsInTheSameFrame) {
  GridWindow grid(50);
  // "name" spans 80 to 180; its handle is 3 px wide, 3 px in from the right: 174 to 177.
  grid.window.down(175, 13);
  grid.window.move(200, 13, dore::MouseButton::left());
  grid.window.move(220, 13, dore::MouseButton::left());
  EXPECT_EQ(grid.width(1), 145);
  grid.window.frame();
  EXPECT_EQ(grid.cell_widths(1), (std::set<float>{145}));
  // Back to where it was pressed: the width the drag began with.
  grid.window.move(175, 13, dore::MouseButton::left());
  EXPECT_EQ(grid.width(1), 100);
  grid.window.move(0, 13, dore::MouseButton::left());
  EXPECT_EQ(grid.width(1), 40);
  grid.window.up(0, 13);
  grid.window.frame();
  // The other columns kept theirs, across a change of the row count too.
  grid.rows = 10;
  grid.window.redraw();
  EXPECT_EQ(grid.width(0), 80);
  EXPECT_EQ(grid.width(1), 40);
  EXPECT_EQ(grid.width(2), 100);
}

// A cached grid whose row count lives in an entity: it builds its cells when that entity or its
// own state changes, and replays them on a frame that changes neither.
struct CachedGridWindow {
  CachedGridWindow()
      : window(
            [this](dore::Window&, dore::App& app) {
              if (!rows) rows = app.new_entity<std::size_t>(std::size_t{3});
              dore::Entity<std::size_t> count = *rows;
              return dore::into_any_element(
                  DataGrid()
                      .base(dore::div().size(400, 300))
                      .columns([](dore::App&) {
                        return std::vector<Column>{column("id", 80, true), column("name", 100, false, true)};
                      })
                      .row_count([count](dore::App& a) { return a.read(count); })
                      .render_cell(
                          [this](dore::Div div, std::size_t, const ColumnRenderer& c, dore::Window&, dore::App&) {
                            ++cells_built;
                            return std::move(div).bg(GridWindow::colour(c.column.ix));
                          })
                      .width_limits(40, 300)
                      .cached());
            },
            {px(400), px(300)}) {}
  void set_rows(std::size_t n) {
    window.app->update(*rows, [n](std::size_t& r, dore::Context<std::size_t>& cx) {
      r = n;
      cx.notify();
    });
    window.frame();
  }
  // The painted cells of column `ix`.
  std::size_t cells(std::size_t ix) const {
    std::size_t out = 0;
    for (const dore::Quad& quad : window.scene().quads()) out += quad.fill.color == GridWindow::colour(ix);
    return out;
  }

  std::optional<dore::Entity<std::size_t>> rows;
  int cells_built = 0;
  test::OverlayWindow window;
};

TEST(DataGridElement, ACachedGridBuildsItsCellsOnlyWhenWhatTheyShowChanges) {
  CachedGridWindow grid;
  EXPECT_EQ(grid.cells(0), 3u);
  // The window's root renders again: the grid's cells are replayed, and still painted.
  int built = grid.cells_built;
  grid.window.app->notify(grid.window.content->entity_id());
  grid.window.frame();
  EXPECT_EQ(grid.cells_built, built);
  EXPECT_EQ(grid.cells(0), 3u);
  EXPECT_EQ(grid.cells(1), 3u);
  // The row count changes: the rows are built anew.
  grid.set_rows(5);
  EXPECT_GT(grid.cells_built, built);
  EXPECT_EQ(grid.cells(0), 5u);
  grid.set_rows(1);
  EXPECT_EQ(grid.cells(0), 1u);
  // A column resized by its handle ("name" spans 80 to 180, handle 174 to 177) is drawn resized.
  grid.set_rows(4);
  grid.window.down(175, 13);
  grid.window.move(200, 13, dore::MouseButton::left());
  grid.window.move(220, 13, dore::MouseButton::left());
  grid.window.up(220, 13);
  grid.window.frame();
  std::set<float> widths;
  for (const dore::Quad& quad : grid.window.scene().quads()) {
    if (quad.fill.color == GridWindow::colour(1)) widths.insert(quad.bounds.size.width.value);
  }
  EXPECT_EQ(widths, (std::set<float>{145}));
  EXPECT_EQ(grid.cells(0), 4u);
}

}  // namespace
}  // namespace headless::data_grid
