#include "headless/components/data_grid/data_grid.h"

#include <fmt/format.h>

#include <utility>

#include "dore/element/empty.h"
#include "dore/element/view.h"
#include "dore/focus/focus_tab.h"
#include "dore/input/app_input.h"
#include "dore/stateful/bounded.h"
#include "dore/stateful/listener_removal.h"
#include "dore/window/window.h"
#include "headless/components/data_grid/column_resize.h"
#include "headless/components/data_grid/row_tab_walk.h"
#include "headless/components/scrollbar/scrollbar.h"
#include "headless/components/virtual_list/virtual_list.h"
#include "headless/components/xhelper/keyed_renderer.h"
#include "theme/theme/theme.h"
#include "xlog/log/log.h"

namespace headless::data_grid {
namespace {

using dore::Length;
using dore::Pixels;

constexpr const char* kTarget = "headless::components::data_grid::xrenderer";

// Follows the pointer, wherever it is, while a column of this grid is being resized.
class ColumnResizeListener {
 public:
  using RequestLayoutState = std::monostate;
  using PrepaintState = std::monostate;

  explicit ColumnResizeListener(dore::Entity<DataGridRenderer> grid) : grid_(std::move(grid)) {}

  std::optional<dore::ElementId> id() const { return std::nullopt; }
  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>&,
                                                                   dore::Window& window, dore::App&) {
    dore::Style style;
    style.position = dore::Position::Absolute;
    return {window.request_layout(style, {}), {}};
  }
  PrepaintState prepaint(const std::optional<dore::UniqueElementId>&, dore::Bounds<Pixels>, RequestLayoutState&,
                         dore::Window&, dore::App&) {
    return {};
  }
  void paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<Pixels>, RequestLayoutState&, PrepaintState&,
             dore::Window& window, dore::App&) {
    window.on_mouse_event([grid = grid_](const dore::InputEventRef& event, dore::ListenerPhase phase,
                                         dore::Window& window, dore::App& app) {
      if (phase != dore::ListenerPhase::Capture) return;
      const auto* moved = event.get<dore::MouseMoveEvent>();
      if (!moved) return;
      const std::optional<dore::DragState>& drag = dore::active_drag(app);
      if (!drag) return;
      const ColumnResizeDrag* resize = drag->get<ColumnResizeDrag>();
      if (!resize) return;
      ColumnResizeDrag copy = *resize;
      column_resize_move(grid, copy, moved->position.x.value, app);
      window.refresh();
    });
  }

 private:
  dore::Entity<DataGridRenderer> grid_;
};

dore::Div cell_box(float width) {
  dore::Div cell = dore::div();
  dore::StyleRefinement& s = cell.style();
  s.display = dore::Display::Flex;
  s.align_items = dore::AlignItems::Center;
  s.size.width = Length::pixels(width);
  s.size.height = Length::fraction_of(1.0f);
  s.overflow.x = s.overflow.y = dore::Overflow::Hidden;
  return cell;
}

dore::Div flex_row_centred() {
  dore::Div row = dore::div();
  dore::StyleRefinement& s = row.style();
  s.display = dore::Display::Flex;
  s.flex_direction = dore::FlexDirection::Row;
  s.align_items = dore::AlignItems::Center;
  s.align_content = dore::AlignContent::Center;
  s.position = dore::Position::Relative;
  return row;
}

struct Snapshot {
  std::shared_ptr<const DataGridProps> props;
  std::vector<ColumnRenderer> columns;
};

dore::AnyElement build_cell(const DataGridProps& props, std::size_t row, const ColumnRenderer& column,
                            dore::Window& window, dore::App& app) {
  dore::Div cell = refine_with(cell_box(column.width), props.cell_style);
  if (props.render_cell) cell = (*props.render_cell)(std::move(cell), row, column, window, app);
  return dore::into_any_element(std::move(cell));
}

// The rows of [start, end), each its pinned cells and then a sideways list of the others.
std::vector<dore::AnyElement> build_rows(const dore::WeakEntity<DataGridRenderer>& weak,
                                         std::shared_ptr<const DataGridProps> props, std::size_t start, std::size_t end,
                                         dore::Window& window, dore::App& app) {
  XLOG_DEBUG("headless::components::data_grid::xcomponents::rows", "range={}..{}", start, end);
  std::vector<dore::AnyElement> rows;
  std::optional<dore::Entity<DataGridRenderer>> grid = weak.upgrade();
  if (!grid) return rows;
  app.update(*grid, [&](DataGridRenderer& r, dore::Context<DataGridRenderer>&) { r.drawn_rows = {start, end}; });
  auto columns = std::make_shared<const std::vector<ColumnRenderer>>(app.read(*grid).columns);
  float height = row_height(props->size);
  // The non-pinned columns by their place among themselves, sized by their widths.
  auto non_pinned = std::make_shared<std::vector<const ColumnRenderer*>>();
  auto sizes = std::make_shared<std::vector<dore::Size<Pixels>>>();
  for (const ColumnRenderer& column : *columns) {
    if (!column.non_pinned_ix) continue;
    non_pinned->push_back(&column);
    sizes->push_back({dore::px(column.width), dore::px(height)});
  }
  dore::ScrollHandle horizontal = app.read(*grid).horizontal;
  for (std::size_t row = start; row < end; ++row) {
    dore::Div base = props->render_row ? (*props->render_row)(row, window, app) : dore::div();
    base = std::move(base).element_id(dore::ElementId::named_integer(dore::SharedString::from_static("Row"), row));
    dore::StyleRefinement& s = base.style();
    s.display = dore::Display::Flex;
    s.align_items = dore::AlignItems::Center;
    s.size.width = Length::fraction_of(1.0f);
    s.size.height = Length::pixels(height);
    base = refine_with(std::move(base), props->row_style);
    base = track_row_focus(std::move(base), row, *grid, app);

    dore::Div pinned = flex_row_centred();
    pinned.style().size.height = Length::fraction_of(1.0f);
    for (const ColumnRenderer& column : *columns) {
      if (column.column.is_pinned) pinned = std::move(pinned).child(build_cell(*props, row, column, window, app));
    }
    // Built in one expression: the setters hand back the list itself, so assigning their result to
    // the same variable would move the list onto itself and empty it.
    virtual_list::VirtualList scrolled =
        virtual_list::VirtualList(dore::ElementId::integer(row), virtual_list::Axis::Horizontal, sizes,
                                  non_pinned->size(),
                                  [props, columns, non_pinned, row](std::size_t first, std::size_t last,
                                                                    dore::Window& window, dore::App& app) {
                                    XLOG_DEBUG("headless::components::data_grid::xcomponents::row",
                                               "virtual_list, range={}..{}", first, last);
                                    std::vector<dore::AnyElement> cells;
                                    for (std::size_t i = first; i < last && i < non_pinned->size(); ++i) {
                                      XLOG_DEBUG("headless::components::data_grid::xcomponents::row",
                                                 "column_renderer={}", debug_text(*(*non_pinned)[i]));
                                      cells.push_back(build_cell(*props, row, *(*non_pinned)[i], window, app));
                                    }
                                    return cells;
                                  })
            .track_scroll(horizontal);
    scrolled.style().size.width = scrolled.style().size.height = Length::fraction_of(1.0f);
    rows.push_back(dore::into_any_element(std::move(base).child(std::move(pinned)).child(std::move(scrolled))));
  }
  return rows;
}

dore::AnyElement head_cell(const dore::WeakEntity<DataGridRenderer>& weak, const DataGridProps& props,
                           const ColumnRenderer& column, dore::Window& window, dore::App& app) {
  XLOG_DEBUG("headless::components::data_grid::xcomponents::head", "column.width={}", column.width);
  dore::Div content = refine_with(cell_box(column.width), props.head_cell_style);
  if (props.render_head_cell) content = (*props.render_head_cell)(std::move(content), column, window, app);
  dore::Div cell =
      dore::div().element_id(dore::ElementId::name(dore::SharedString(fmt::format("Head:{}", column.column.id))));
  cell.style().display = dore::Display::Flex;
  cell.style().flex_direction = dore::FlexDirection::Row;
  cell.style().position = dore::Position::Relative;
  cell.style().size.height = Length::fraction_of(1.0f);
  std::size_t ix = column.column.ix;
  cell = std::move(cell).child(std::move(content));
  if (column.column.is_resizable) cell = std::move(cell).child(column_resize_handle(weak, column));
  return dore::into_any_element(std::move(cell).child(
      dore::Bounded::create().on_prepaint([weak, ix](dore::Bounds<Pixels> bounds, dore::Window&, dore::App& app) {
        if (auto grid = weak.upgrade()) {
          app.update(*grid, [&](DataGridRenderer& r, dore::Context<DataGridRenderer>&) {
            if (ix < r.columns.size()) r.columns[ix].bounds = bounds;
          });
        }
      })));
}

}  // namespace

dore::AnyElement DataGrid::render(dore::Window& window, dore::App& app) {
  dore::ElementId own =
      props.base ? dore::element_id_or_default(props.base->interactivity) : dore::ElementId::integer(0);
  dore::Entity<DataGridRenderer> grid =
      renderer_ ? *renderer_ : keyed_renderer<DataGridRenderer>(own, window, [&](const dore::UniqueElementId&) {
        return app.new_entity<DataGridRenderer>(DataGridRenderer{});
      });
  std::vector<Column> columns = props.columns ? (*props.columns)(app) : std::vector<Column>{};
  // The cached view's own node takes the grid's place: its root's style.
  std::shared_ptr<const dore::StyleRefinement> place;
  if (cached_) {
    dore::StyleRefinement root = props.base ? props.base->style() : dore::StyleRefinement{};
    root.refine(composed(props.style));
    place = std::make_shared<const dore::StyleRefinement>(std::move(root));
  }
  app.update(grid, [&](DataGridRenderer& r, dore::Context<DataGridRenderer>&) {
    if (!r.focus_handle) {
      dore::FocusHandle focus = app.focus_handle();
      if (props.base) {
        if (props.base->interactivity.tab_index) focus.set_tab_index(*props.base->interactivity.tab_index);
        if (props.base->interactivity.tab_stop) focus = std::move(focus).tab_stop(true);
      }
      r.focus_handle = std::move(focus);
      std::int64_t index = props.base && props.base->interactivity.tab_index ? *props.base->interactivity.tab_index : 0;
      r.rows_before = app.focus_handle().tab_index(index).tab_stop(true);
      r.rows_after = app.focus_handle().tab_index(index).tab_stop(true);
    }
    r.base = std::exchange(props.base, std::nullopt);
    r.props = std::make_shared<const DataGridProps>(std::move(props));
    rebuild_columns(r.columns, std::move(columns));
  });
  if (place) return dore::AnyView::from(grid).cached(std::move(place)).into_any_element();
  return dore::AnyView::from(grid).into_any_element();
}

dore::AnyElement DataGridRenderer::render(dore::Window& window, dore::Context<DataGridRenderer>& cx) {
  if (!props) return dore::into_any_element(dore::Empty{});
  std::shared_ptr<const DataGridProps> shared = props;
  dore::App& app = cx.app();
  dore::WeakEntity<DataGridRenderer> weak = cx.weak_entity();
  std::size_t rows = shared->row_count ? (*shared->row_count)(app) : 0;
  float pinned = pinned_width(columns);
  float height = row_height(shared->size);
  XLOG_DEBUG(kTarget, "row_count={}", rows);
  XLOG_DEBUG(kTarget, "column_count={}", columns.size());
  XLOG_DEBUG(kTarget, "pinned_width={}", pinned);

  std::optional<dore::Div> own = std::exchange(base, std::nullopt);
  dore::Div root = refine_with(own ? std::move(*own) : dore::div(), shared->style);
  follow_stand_in_focus(*this, weak, rows, window);
  root = std::move(root)
             .id("DataGrid")
             .key_context("DataGrid")
             .track_focus(*focus_handle)
             .on_action<dore::focus_tab::Tab>([weak](const dore::focus_tab::Tab&, dore::Window& window,
                                                     dore::App& app) { tab_in_grid(weak, true, window, app); })
             .on_action<dore::focus_tab::ShiftTab>([weak](const dore::focus_tab::ShiftTab&, dore::Window& window,
                                                          dore::App& app) { tab_in_grid(weak, false, window, app); });

  // The head row: the pinned head cells, then the others scrolling with the rows.
  dore::Div head = dore::div();
  {
    dore::StyleRefinement& s = head.style();
    s.display = dore::Display::Flex;
    s.flex_direction = dore::FlexDirection::Row;
    s.size.width = Length::fraction_of(1.0f);
    s.size.height = Length::pixels(height);
    s.flex_shrink = 0;
    s.border_widths.bottom = dore::FixedLength::pixels(1);
    if (app.has_global<theme::Theme>()) s.border_color = app.global<theme::Theme>().border_color();
  }
  head = refine_with(std::move(head), shared->head_style);
  // Both hold their head cells at the head row's full height.
  dore::Div pinned_cells = dore::div();
  pinned_cells.style().display = dore::Display::Flex;
  pinned_cells.style().size.height = Length::fraction_of(1.0f);
  dore::Div scrolled_cells = flex_row_centred();
  scrolled_cells.style().size.height = Length::fraction_of(1.0f);
  for (const ColumnRenderer& column : columns) {
    dore::AnyElement cell = head_cell(weak, *shared, column, window, app);
    if (column.column.is_pinned) {
      pinned_cells = std::move(pinned_cells).child(std::move(cell));
    } else {
      scrolled_cells = std::move(scrolled_cells).child(std::move(cell));
    }
  }
  dore::Div pinned_row = dore::div();
  pinned_row.style().display = dore::Display::Flex;
  pinned_row.style().flex_direction = dore::FlexDirection::Row;
  pinned_row.style().position = dore::Position::Relative;
  pinned_row.style().size.height = Length::fraction_of(1.0f);
  dore::Div non_pinned = dore::div().id("NonPinned").overflow_scroll().track_scroll(horizontal);
  non_pinned.style().display = dore::Display::Flex;
  non_pinned.style().flex_direction = dore::FlexDirection::Row;
  non_pinned.style().size.width = non_pinned.style().size.height = Length::fraction_of(1.0f);
  non_pinned.style().position = dore::Position::Relative;
  head = std::move(head)
             .child(std::move(pinned_row).child(std::move(pinned_cells)))
             .child(std::move(non_pinned).child(std::move(scrolled_cells)));
  root = std::move(root).child(std::move(head));

  if (rows > 0) {
    uniform_list::UniformList list(
        dore::ElementId::name(dore::SharedString::from_static("Rows")), rows,
        [weak, shared](std::size_t start, std::size_t end, dore::Window& window, dore::App& app) {
          return build_rows(weak, shared, start, end, window, app);
        });
    root = std::move(root)
               .child(rows_stand_in(*rows_before))
               .child(std::move(list).with_scroll_handle(vertical))
               .child(rows_stand_in(*rows_after));
  } else {
    dore::Div empty = dore::div();
    if (shared->render_empty) empty = std::move(empty).child((*shared->render_empty)(window, app));
    root = std::move(root).child(std::move(empty));
  }

  dore::Bounded bounds =
      dore::Bounded::create().on_prepaint([weak](dore::Bounds<Pixels> at, dore::Window&, dore::App& app) {
        if (auto grid = weak.upgrade()) {
          app.update(*grid, [&](DataGridRenderer& r, dore::Context<DataGridRenderer>&) { r.grid_bounds = at; });
        }
      });
  root = std::move(root).child(std::move(bounds));

  dore::Div vertical_bar = dore::div();
  vertical_bar.style().position = dore::Position::Absolute;
  vertical_bar.style().inset.top = Length::pixels(height);
  vertical_bar.style().inset.right = vertical_bar.style().inset.bottom = Length::pixels(0);
  // As thick as the bar: an absolutely placed box left to its content would span the grid and put
  // the bar at its left edge.
  float thickness = scrollbar::scrollbar_style(app).thickness;
  vertical_bar.style().size.width = Length::pixels(thickness);
  dore::Div horizontal_bar = dore::div();
  horizontal_bar.style().position = dore::Position::Absolute;
  horizontal_bar.style().inset.left = Length::pixels(pinned);
  horizontal_bar.style().inset.right = horizontal_bar.style().inset.bottom = Length::pixels(0);
  horizontal_bar.style().size.height = Length::pixels(thickness);
  root = std::move(root)
             .child(std::move(vertical_bar).child(scrollbar::Scrollbar(dore::ElementId::code_location(), vertical)))
             .child(std::move(horizontal_bar)
                        .child(scrollbar::Scrollbar(dore::ElementId::code_location(), horizontal).horizontal()))
             .child(ColumnResizeListener(*cx.entity()));
  return dore::into_any_element(std::move(root));
}

}  // namespace headless::data_grid
