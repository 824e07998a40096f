// The kit's data grid in a window: each set draws its own head row, and a switch of the set keeps
// the one renderer that holds the column widths and the scroll positions.
#include "vantrel-ui/components/data_grid/data_grid.h"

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

headless::data_grid::DataGrid two_columns() {
  return headless::data_grid::DataGrid()
      .base(dore::div().id("Grid").size(400, 300))
      .columns([](dore::App&) {
        Column a, b;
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

struct GridWindow {
  std::vector<dore::Entity<DataGridRenderer>> made;
  std::optional<dore::Subscription> watching;
  std::optional<dore::Entity<DataGridRenderer>> given;
  headless::test::OverlayWindow w{[this](dore::Window&, dore::App& app) {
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
    for (const dore::Quad& q : w.scene().quads()) n += q.fill.color == fill ? 1 : 0;
    return n;
  }
};

dore::Hsla head_fill(const std::optional<dore::Background>& background) { return std::get<dore::Hsla>(*background); }

TEST(KitDataGrid, EachSetDrawsItsHeadRowOverTheOneRenderer) {
  GridWindow t;
  t.w.redraw();
  ASSERT_EQ(t.made.size(), 1u);
  const theme::Theme& theme = theme::Theme::global(*t.w.app);
  dore::Hsla brennet_head = head_fill(brennet::data_grid::data_grid_layers({}, theme).head_row.background);
  dore::Hsla velmor_head = head_fill(velmor_ui::data_grid::data_grid_layers({}, theme).head_row.background);
  ASSERT_NE(brennet_head, velmor_head);
  EXPECT_EQ(t.filled(brennet_head), 1);
  EXPECT_EQ(t.filled(velmor_head), 0);

  // 1 is Velmor UI; every other value, 2 and 255 too, is Brennet.
  struct Step {
    std::uint8_t variant;
    bool velmor;
  } steps[] = {{1, true}, {0, false}, {1, true}, {2, false}, {255, false}};
  for (const Step& s : steps) {
    test::set_variant(t.w, s.variant);
    EXPECT_EQ(t.filled(velmor_head), s.velmor ? 1 : 0) << int(s.variant);
    EXPECT_EQ(t.filled(brennet_head), s.velmor ? 0 : 1) << int(s.variant);
  }
  EXPECT_EQ(t.made.size(), 1u) << "the column widths and scroll positions survive every switch";
}

TEST(KitDataGrid, AHostsRendererIsDrawnAndNoneIsKept) {
  GridWindow t;
  std::size_t before = t.made.size();
  t.given = t.w.app->new_entity<DataGridRenderer>(DataGridRenderer{});
  t.w.redraw();
  test::set_variant(t.w, 1);
  ASSERT_EQ(t.made.size(), before + 1) << "only the host's";
  EXPECT_EQ(t.made.back().entity_id(), t.given->entity_id());
  EXPECT_EQ(t.given->read(*t.w.app).columns.size(), 2u);
}

}  // namespace
}  // namespace vantrel_ui::data_grid
