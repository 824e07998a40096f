// The kit's data grid in a window: each set draws its own head row, and a switch of the set keeps
// the one renderer that holds the column widths and the scroll positions; its cells keep their
// text inside their columns.
#include "vantrel-ui/components/data_grid/data_grid.h"
#include "vantrel-ui/components/data_grid/data_grid_cells.h"

#include <gtest/gtest.h>

#include <optional>
#include <variant>
#include <vector>

#include "brennet/components/data_grid/data_grid.h"
#include "headless/test_support/overlay_window.h"
#include "vantrel-ui/test_support/typing.h"
#include "velmor-ui/components/data_grid/data_grid.h"

namespace vantrel_ui::data_grid {
namespace {

using headless::data_grid::Column;
using headless::data_grid::ColumnRenderer;
using headless::data_grid::DataGridRenderer;

// The builder the tests start from: two columns, three rows and empty cells. A test replaces
// single parts by calling the same setter again, as the one-row test does with `row_count`.
headless::data_grid::DataGrid two_columns() {
  return headless::data_grid::DataGrid()
      .base(dore::div().id("Grid").size(400, 300))
      .columns([](dore::App&) {
        Column a, b;
        // `a` keeps its default `ix`, which the long value test relies on being 0; `b` has to be
        // numbered by hand.
        a.default_width = 100;
        b.ix = 1;
        b.default_width = 120;
        return std::vector<Column>{a, b};
      })
      .row_count([](dore::App&) { return std::size_t{3}; })
      .render_row([](std::size_t, dore::Window&, dore::App&) { return dore::div(); })
      .render_head_cell([](dore::Div div, const ColumnRenderer&, dore::Window&, dore::App&) { return div; })
      .render_cell([](dore::Div div, std::size_t, const ColumnRenderer&, dore::Window&, dore::App&) { return div; })
      .render_empty([](dore::Window&, dore::App&) { return dore::div(); });
}

// A window that redraws the two-column grid and records the renderers created while it is watched.
// `w` is declared last because its callback uses the other members through `this`, and members are
// constructed in the order of declaration.
struct GridWindow {
  std::vector<dore::Entity<DataGridRenderer>> made;
  std::optional<dore::Subscription> watching;
  std::optional<dore::Entity<DataGridRenderer>> given;
  headless::test::OverlayWindow w{[this](dore::Window&, dore::App& app) {
    // The watch starts inside the first draw, before the grid is built, so a renderer made by that
    // draw is recorded too. The check keeps later frames from subscribing again, which would
    // record one renderer twice.
    if (!watching) {
      watching = app.observe_new<DataGridRenderer>([this](dore::Entity<DataGridRenderer> r,
                                                          std::optional<dore::AnyWindowHandle>,
                                                          dore::App&) { made.push_back(std::move(r)); });
    }
    headless::data_grid::DataGrid grid = two_columns();
    if (given) grid = std::move(grid).renderer(*given);
    return dore::into_any_element(DataGrid(std::move(grid)));
  }};

  // How many quads the frame fills with `fill`.
  int filled(dore::Hsla fill) {
    int n = 0;
    // The match is on the exact colour, so an expected fill has to come from the same theme the
    // frame was drawn with.
    for (const dore::Quad& q : w.scene().quads()) n += q.fill.color == fill ? 1 : 0;
    return n;
  }
};

// The background must be set and hold a plain colour: `std::get` throws when the variant holds
// another kind.
dore::Hsla head_fill(const std::optional<dore::Background>& background) { return std::get<dore::Hsla>(*background); }

TEST(KitDataGrid, EachSetDrawsItsHeadRowOverTheOneRenderer) {
  GridWindow t;
  t.w.redraw();
  // The grid was given no renderer, so the one recorded here is the one `DataGrid::render` made
  // for itself.
  ASSERT_EQ(t.made.size(), 1u);
  const theme::Theme& theme = theme::Theme::global(*t.w.app);
  dore::Hsla brennet_head = head_fill(brennet::data_grid::data_grid_layers({}, theme).head_row.background);
  dore::Hsla velmor_head = head_fill(velmor_ui::data_grid::data_grid_layers({}, theme).head_row.background);
  // With equal colours the two counts below could not tell which set drew the head row.
  ASSERT_NE(brennet_head, velmor_head);
  EXPECT_EQ(t.filled(brennet_head), 1);
  EXPECT_EQ(t.filled(velmor_head), 0);

  // 1 is Velmor UI; every other value, 2 and 255 too, is Brennet.
  struct Step {
    std::uint8_t variant;
    bool velmor;
  } steps[] = {{1, true}, {0, false}, {1, true}, {2, false}, {255, false}};
  // The steps cross between the sets in both directions, and the last one goes from one Brennet
  // value to another. Each step wants one quad in the drawn set's colour and none in the other's,
  // so a head row left over from the previous set would fail.
  for (const Step& s : steps) {
    test::set_variant(t.w, s.variant);
    EXPECT_EQ(t.filled(velmor_head), s.velmor ? 1 : 0) << int(s.variant);
    EXPECT_EQ(t.filled(brennet_head), s.velmor ? 0 : 1) << int(s.variant);
  }
  // A renderer keyed by something that differs between the sets would have been created anew at
  // the first switch and raised this count.
  EXPECT_EQ(t.made.size(), 1u) << "the column widths and scroll positions survive every switch";
}

TEST(KitDataGrid, AHostsRendererIsDrawnAndNoneIsKept) {
  GridWindow t;
  // Renderers recorded before the host gives its own are counted apart, so the check below sees
  // just what is added from here on.
  std::size_t before = t.made.size();
  // Creating the host's entity also reaches the watcher, which accounts for the one extra entry
  // expected below.
  t.given = t.w.app->new_entity<DataGridRenderer>(DataGridRenderer{});
  t.w.redraw();
  test::set_variant(t.w, 1);
  ASSERT_EQ(t.made.size(), before + 1) << "only the host's";
  EXPECT_EQ(t.made.back().entity_id(), t.given->entity_id());
  // Two columns in the host's entity show that the grid filled this renderer and did not merely
  // accept it.
  EXPECT_EQ(t.given->read(*t.w.app).columns.size(), 2u);
}

// The host sizes the grid through its style list, which the set's own layers join and do not
// replace.
TEST(KitDataGrid, TheHostsStyleListSizesTheGridInBothSets) {
  headless::test::OverlayWindow w([](dore::Window&, dore::App&) {
    headless::data_grid::DataGrid grid =
        two_columns()
            .base(dore::div().id("Grid"))
            .style(headless::StyleList(std::vector<dore::StyleFunction>{[](dore::StyleRefinement style) {
              style.size.width = dore::Length::pixels(300);
              style.size.height = dore::Length::pixels(200);
              return style;
            }}));
    return dore::into_any_element(DataGrid(std::move(grid)));
  });
  for (std::uint8_t variant : {0, 1}) {
    test::set_variant(w, variant);
    int framed = 0;
    for (const dore::Quad& q : w.scene().quads()) {
      // The grid's frame is picked out by its 1 px line on both left and right; the cells have
      // theirs on the right alone.
      if (q.border_widths.left.value != 1 || q.border_widths.right.value != 1) continue;
      ++framed;
      EXPECT_EQ(q.bounds.size.width.value, 300) << int(variant);
      EXPECT_EQ(q.bounds.size.height.value, 200) << int(variant);
    }
    // The size checks sit inside the loop and would pass unseen if no quad matched, so the count
    // has to be exactly one.
    EXPECT_EQ(framed, 1) << int(variant);
  }
}

TEST(KitDataGridCells, ATextCellShowsItsFirstLine) {
  // For "\nafter an empty line" the break is at index 0, so the line is empty, the test for a
  // trailing '\r' is skipped and "…" alone remains. The empty text has no break and comes back
  // unchanged, without "…".
  struct Case {
    std::string_view text, shown;
  } cases[] = {{"one line", "one line"},
               {"first\nsecond\nthird", "first…"},
               {"first\r\nsecond", "first…"},
               {"\nafter an empty line", "…"},
               {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(cell_text(c.text), c.shown) << c.text;
}

// One row of two text cells, 100 and 120 px wide: a value longer than its column is cut inside
// the cell's padding, the short one beside it drawn whole, in both sets.
TEST(KitDataGridCells, ALongValueIsCutInsideItsPaddedColumn) {
  constexpr std::string_view kLong = "abcdefghijklmnopqrstuvwxyz0123456789";
  headless::test::OverlayWindow w([kLong](dore::Window&, dore::App&) {
    headless::data_grid::DataGrid grid =
        two_columns()
            .row_count([](dore::App&) { return std::size_t{1}; })
            .render_cell([kLong](dore::Div div, std::size_t, const ColumnRenderer& column, dore::Window&, dore::App&) {
              // The long text goes to the 100 px column and the short one to the 120 px column.
              return text_cell(std::move(div), column.column.ix == 0 ? kLong : std::string_view("short"));
            });
    return dore::into_any_element(DataGrid(std::move(grid)));
  });
  for (std::uint8_t variant : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "variant " << int(variant));
    test::set_variant(w, variant);
    const float pad = theme::Theme::global(*w.app).spacing[2].value;
    // The cells carry a line on their right only; the row's are the lowest, left to right.
    std::vector<dore::DeviceBounds> cells;
    for (const dore::Quad& q : w.scene().quads()) {
      if (q.border_widths.right.value != 1 || q.border_widths.left.value != 0) continue;
      // Keeps the lowest row seen so far: a lower quad discards what was collected, and a higher
      // one is passed over. Quads at y 0, 0, 40, 40 leave the two at 40.
      if (!cells.empty() && q.bounds.origin.y.value > cells.front().origin.y.value) cells.clear();
      if (cells.empty() || q.bounds.origin.y.value == cells.front().origin.y.value) cells.push_back(q.bounds);
    }
    // The scene's order need not run from left to right, and below index 0 must be the long
    // value's cell and index 1 the short one's.
    std::sort(cells.begin(), cells.end(), [](auto& a, auto& b) { return a.origin.x.value < b.origin.x.value; });
    ASSERT_GE(cells.size(), 2u);
    std::vector<std::size_t> glyphs(2);
    for (const dore::MonochromeSprite& glyph : w.scene().monochrome_sprites()) {
      const float left = glyph.bounds.origin.x.value;
      const float right = left + glyph.bounds.size.width.value;
      for (std::size_t i = 0; i < 2; ++i) {
        const float start = cells[i].origin.x.value;
        const float end = start + cells[i].size.width.value;
        // A glyph belongs to the cell that holds its left edge. The end is excluded, so a glyph
        // starting on the shared edge counts for the right-hand cell alone. Height is not
        // compared, which works because `two_columns` puts no text in the head cells.
        if (left < start || left >= end) continue;
        ++glyphs[i];
        EXPECT_GE(left, start + pad - 1) << "a glyph in the left padding of cell " << i;
        // The first 1 taken off is the cell's right line and the 1 added back is tolerance. With a
        // padding of 12 and a cell from 0 to 100, a glyph may start at 11 at the earliest and end
        // at 88 at the latest.
        EXPECT_LE(right, end - 1 - pad + 1) << "a glyph past the right padding of cell " << i;
      }
    }
    // More than one glyph means that some of the text is left beside the "…"; fewer than the 36
    // characters of `kLong` means that it was cut.
    EXPECT_GT(glyphs[0], 1u);
    EXPECT_LT(glyphs[0], kLong.size()) << "the long value is drawn whole";
    EXPECT_EQ(glyphs[1], std::string_view("short").size());
  }
}

}  // namespace
}  // namespace vantrel_ui::data_grid
