#include "headless/components/data_grid/column_resize.h"

#include <cmath>

#include "dore/element/empty.h"
#include "dore/element/view.h"
#include "dore/window/window.h"
#include "headless/components/data_grid/data_grid.h"
#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace headless::data_grid {
namespace {

constexpr const char* kTarget = "headless::components::data_grid::xrenderer";

// What a column resize shows under the pointer: nothing.
struct NoPreview {
  dore::Empty render(dore::Window&, dore::Context<NoPreview>&) { return {}; }
};

}  // namespace

float resized_width(float width_at_press, float press_x, float x, float min, float max) {
  if (!(min <= max)) vara::panic("assertion failed: min <= max");
  float width = std::floor(width_at_press + (x - press_x));
  if (std::isnan(width)) width = width_at_press;
  return std::clamp(width, min, max);
}

float auto_scrolled_x(float offset_x, float x, dore::Bounds<dore::Pixels> grid, dore::Bounds<dore::Pixels> column) {
  float grid_left = grid.origin.x.value;
  float grid_right = grid_left + grid.size.width.value;
  if (x > grid_right) return offset_x;
  float column_right = column.origin.x.value + column.size.width.value;
  if (x < grid_left && column_right < grid_left + 20) return offset_x + 1;
  return offset_x;
}

dore::Div column_resize_handle(const dore::WeakEntity<DataGridRenderer>& grid, const ColumnRenderer& column) {
  dore::Div handle = dore::div().id("ResizeHandle").block_mouse(dore::HitboxBlocking::BlockAll);
  dore::StyleRefinement& s = handle.style();
  s.position = dore::Position::Absolute;
  s.inset.right = dore::Length::pixels(3);
  s.size.width = dore::Length::pixels(3);
  s.size.height = dore::Length::fraction_of(1.0f);
  s.mouse_cursor = dore::CursorStyle::ResizeColumn;
  dore::EntityId grid_id = grid.entity_id();
  return std::move(handle)
      .on_mouse<dore::MouseDownEvent>([grid](const dore::MouseDownEvent& down, dore::ListenerPhase phase,
                                             const dore::Hitbox& hitbox, dore::Window& window, dore::App& app) {
        if (phase != dore::ListenerPhase::Bubble || !hitbox.is_hovered(window)) return;
        if (auto strong = grid.upgrade()) {
          app.update(*strong, [&](DataGridRenderer& r, dore::Context<DataGridRenderer>&) {
            r.resize_press_x = down.position.x.value;
          });
        }
      })
      .on_drag(ColumnResizeDrag{grid_id, column},
               [](const ColumnResizeDrag&, dore::Point<dore::Pixels>, dore::Window&, dore::App& app) {
                 return dore::AnyView::from(app.new_entity<NoPreview>(NoPreview{}));
               });
}

void column_resize_move(const dore::Entity<DataGridRenderer>& grid, const ColumnResizeDrag& drag, float x,
                        dore::App& app) {
  if (drag.grid != grid.entity_id()) return;
  app.update(grid, [&](DataGridRenderer& r, dore::Context<DataGridRenderer>& cx) {
    if (drag.column.column.is_resizable && r.props) {
      XLOG_DEBUG(kTarget, "width_min={} width_max={}", r.props->width_min, r.props->width_max);
      // Without a recorded press the drag starts from here.
      float press_x = r.resize_press_x.value_or(x);
      if (!r.resize_press_x) r.resize_press_x = x;
      float width = resized_width(drag.column.width, press_x, x, r.props->width_min, r.props->width_max);
      std::size_t ix = drag.column.column.ix;
      XLOG_DEBUG(kTarget, "column.ix={} column.width={} new_column_width={}", ix, drag.column.width, width);
      if (ix < r.columns.size() && r.columns[ix].width != width) {
        r.columns[ix].width = width;
        cx.notify();
      }
    }
    dore::Point<dore::Pixels> offset = r.horizontal.offset();
    float scrolled = auto_scrolled_x(offset.x.value, x, r.grid_bounds, drag.column.bounds);
    if (scrolled != offset.x.value) {
      r.horizontal.set_offset({dore::px(scrolled), offset.y});
      cx.notify();
    }
  });
}

}  // namespace headless::data_grid
