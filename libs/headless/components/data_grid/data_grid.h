// DataGrid: an unstyled, virtualised table. A head row of one cell per column, a body of rows of
// one height (only the visible ones are built, a UniformList) whose non-pinned cells scroll
// sideways together (only the visible ones are built, a VirtualList per row), a vertical and a
// horizontal scrollbar, and resize handles on resizable columns. The host describes the columns
// and the row count and renders rows, head cells, cells and the empty state; the grid owns no
// data and knows a row only by its index.
//
// The value is built anew every frame; widths, scroll positions and focus live in a
// DataGridRenderer kept in element state (or handed in by the host). Tab and Shift-Tab reach
// every row's controls, scrolling the rows not drawn into view (row_tab_walk.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dore/div/div.h"
#include "dore/focus/focus_handle.h"
#include "dore/scroll/scroll_handle.h"
#include "headless/components/data_grid/column.h"
#include "headless/components/uniform_list/uniform_list.h"
#include "headless/components/xhelper/component.h"
#include "headless/components/xhelper/style_list.h"

namespace headless::data_grid {

using ColumnsFn = std::function<std::vector<Column>(dore::App&)>;
using RowCountFn = std::function<std::size_t(dore::App&)>;
using RenderRowFn = std::function<dore::Div(std::size_t row, dore::Window&, dore::App&)>;
using RenderHeadCellFn = std::function<dore::Div(dore::Div, const ColumnRenderer&, dore::Window&, dore::App&)>;
using RenderCellFn =
    std::function<dore::Div(dore::Div, std::size_t row, const ColumnRenderer&, dore::Window&, dore::App&)>;
using RenderEmptyFn = std::function<dore::Div(dore::Window&, dore::App&)>;

class DataGridRenderer;

struct DataGridProps {
  std::optional<dore::Div> base;
  StyleList style;
  StyleList head_style;
  StyleList head_cell_style;
  StyleList row_style;
  StyleList cell_style;
  std::shared_ptr<const ColumnsFn> columns;
  std::shared_ptr<const RowCountFn> row_count;
  std::shared_ptr<const RenderRowFn> render_row;
  std::shared_ptr<const RenderHeadCellFn> render_head_cell;
  std::shared_ptr<const RenderCellFn> render_cell;
  std::shared_ptr<const RenderEmptyFn> render_empty;
  float width_min = 40;
  float width_max = 800;
  std::uint8_t size = 0;
};

class DataGrid : public Component<DataGrid> {
 public:
  static constexpr std::string_view kTypeName = "headless::components::data_grid::data_grid::DataGrid";

  DataGrid() = default;

  DataGrid&& base(dore::Div div) && { return set(props.base, std::move(div)); }
  DataGrid&& style(StyleList list) && { return set(props.style, std::move(list)); }
  DataGrid&& head_style(StyleList list) && { return set(props.head_style, std::move(list)); }
  DataGrid&& head_cell_style(StyleList list) && { return set(props.head_cell_style, std::move(list)); }
  DataGrid&& row_style(StyleList list) && { return set(props.row_style, std::move(list)); }
  DataGrid&& cell_style(StyleList list) && { return set(props.cell_style, std::move(list)); }
  DataGrid&& columns(ColumnsFn fn) && { return set(props.columns, std::make_shared<const ColumnsFn>(std::move(fn))); }
  DataGrid&& row_count(RowCountFn fn) && {
    return set(props.row_count, std::make_shared<const RowCountFn>(std::move(fn)));
  }
  DataGrid&& render_row(RenderRowFn fn) && {
    return set(props.render_row, std::make_shared<const RenderRowFn>(std::move(fn)));
  }
  DataGrid&& render_head_cell(RenderHeadCellFn fn) && {
    return set(props.render_head_cell, std::make_shared<const RenderHeadCellFn>(std::move(fn)));
  }
  DataGrid&& render_cell(RenderCellFn fn) && {
    return set(props.render_cell, std::make_shared<const RenderCellFn>(std::move(fn)));
  }
  DataGrid&& render_empty(RenderEmptyFn fn) && {
    return set(props.render_empty, std::make_shared<const RenderEmptyFn>(std::move(fn)));
  }
  DataGrid&& width_limits(float min, float max) && {
    props.width_min = min;
    props.width_max = max;
    return std::move(*this);
  }
  // 0 to 3: rows of 26, 30, 32 or 40 px.
  DataGrid&& size(std::uint8_t value) && { return set(props.size, value); }
  DataGrid&& renderer(dore::Entity<DataGridRenderer> entity) && { return set(renderer_, std::move(entity)); }
  // Replays the grid's last output, rows and all, while nothing it read changed and its place is
  // the same: for a host whose rows and cells come only from entities (a notify of one of them,
  // or a refresh of the window, renders the grid anew).
  DataGrid&& cached() && { return set(cached_, true); }
  // True when the host handed in its own renderer.
  bool has_renderer() const { return renderer_.has_value(); }

  dore::AnyElement render(dore::Window& window, dore::App& app);

  DataGridProps props;

 private:
  template <typename Field, typename Value>
  DataGrid&& set(Field& field, Value&& value) {
    field = std::forward<Value>(value);
    return std::move(*this);
  }
  std::optional<dore::Entity<DataGridRenderer>> renderer_;
  bool cached_ = false;
};

// A row whose first (first) or last control takes the focus once the row is drawn.
struct PendingRowFocus {
  std::size_t row = 0;
  bool first = true;
};

class DataGridRenderer {
 public:
  // The latest frame's props; their base div is taken out into `base` for the render.
  std::shared_ptr<const DataGridProps> props;
  std::optional<dore::Div> base;
  std::vector<ColumnRenderer> columns;
  std::optional<dore::FocusHandle> focus_handle;
  uniform_list::UniformListScrollHandle vertical;
  dore::ScrollHandle horizontal;
  dore::Bounds<dore::Pixels> grid_bounds;
  // Where the pointer went down on a column's resize handle.
  std::optional<float> resize_press_x;
  // Tab through rows not drawn (row_tab_walk.h): the stand-in tab stops before and after the
  // drawn rows, the rows drawn last, [first, second), and each drawn row's own handle.
  std::optional<dore::FocusHandle> rows_before;
  std::optional<dore::FocusHandle> rows_after;
  std::pair<std::size_t, std::size_t> drawn_rows{0, 0};
  std::unordered_map<std::size_t, dore::FocusHandle> row_focus;
  std::optional<PendingRowFocus> pending_focus;

  dore::AnyElement render(dore::Window& window, dore::Context<DataGridRenderer>& cx);
};

}  // namespace headless::data_grid
