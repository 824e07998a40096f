#include "headless/components/data_grid/row_tab_walk.h"

#include <optional>

#include "dore/focus/tab_stop_map.h"
#include "dore/window/focus_reveal.h"
#include "dore/window/window.h"
#include "headless/components/data_grid/data_grid.h"

namespace headless::data_grid {

namespace {

// Frames a row may take to be drawn after it was scrolled to.
constexpr int kFramesToDraw = 4;

void focus_by_keyboard(dore::Window& window, dore::FocusId id) {
  window.focus(id);
  dore::reveal_focus(window, id);
}

// The first or last tab stop of the row's controls in the drawn frame; none before it is drawn.
std::optional<dore::FocusId> row_control(const DataGridRenderer& grid, const PendingRowFocus& pending,
                                         const dore::Window& window) {
  auto row = grid.row_focus.find(pending.row);
  if (row == grid.row_focus.end()) return std::nullopt;
  const dore::Frame& drawn = window.rendered_frame();
  std::optional<dore::TabStopEntry> entry = drawn.tab_stops.lookup(row->second.id());
  std::optional<dore::FocusId> found;
  // Starts at the row's own entry and steps through the stops after it, ending at the first one
  // outside the row. For a row holding "29.0" and "29.1", `first` stops at "29.0"; otherwise
  // `found` is overwritten until "29.1" remains.
  while (entry && (entry = drawn.tab_stops.next(*entry))) {
    std::optional<dore::FocusHandle> handle = drawn.tab_stops.handle_at(entry->insertion_index());
    if (!handle || !row->second.contains_focused(handle->id(), drawn.dispatch_tree)) break;
    found = handle->id();
    if (pending.first) break;
  }
  return found;
}

bool is_stand_in(const DataGridRenderer& grid, dore::FocusId id) {
  return (grid.rows_before && grid.rows_before->id() == id) || (grid.rows_after && grid.rows_after->id() == id);
}

// The tab stop past the grid's stand-ins from `from`, one way.
std::optional<dore::FocusId> past_stand_ins(const DataGridRenderer& grid, dore::FocusId from, bool forward,
                                            const dore::Window& window) {
  const dore::TabStopMap& order = window.rendered_frame().tab_stops;
  std::optional<dore::FocusHandle> target = dore::tab_target(order, from, forward);
  for (int i = 0; i < 2 && target && is_stand_in(grid, target->id()); ++i) {
    target = dore::tab_target(order, target->id(), forward);
  }
  if (!target || is_stand_in(grid, target->id())) return std::nullopt;
  return target->id();
}

void settle_pending(dore::WeakEntity<DataGridRenderer> weak, int frames_left, dore::Window& window, dore::App& app) {
  auto grid = weak.upgrade();
  if (!grid) return;
  // The request is read afresh each frame, so a callback left from an earlier request serves the
  // current one, or stops if it is already settled.
  std::optional<PendingRowFocus> pending = grid->read(app).pending_focus;
  if (!pending) return;
  const DataGridRenderer& r = grid->read(app);
  std::optional<dore::FocusId> target = row_control(r, *pending, window);
  // Tells a row that is drawn but has no controls from one still to be drawn; only the latter is
  // worth waiting for.
  bool drawn = r.row_focus.contains(pending->row) &&
               window.rendered_frame().tab_stops.lookup(r.row_focus.at(pending->row).id()).has_value();
  // `frames_left` runs 4, 3, 2, 1, 0, so at most five frames are checked before giving up.
  if (target || drawn || frames_left == 0) {
    // A row without controls: the keys go on past the grid.
    std::optional<dore::FocusId> focused = window.focused();
    // `first` doubles as the direction: true came from moving forward, false from moving back.
    if (!target && focused && is_stand_in(r, *focused)) target = past_stand_ins(r, *focused, pending->first, window);
    grid->update(app, [](DataGridRenderer& r, dore::Context<DataGridRenderer>&) { r.pending_focus.reset(); });
    if (target) focus_by_keyboard(window, *target);
    return;
  }
  window.run_on_next_frame([weak = std::move(weak), frames_left](dore::Window& window, dore::App& app) {
    settle_pending(weak, frames_left - 1, window, app);
  });
}

// Scrolls `row` into view and focuses its first (last) control once it is drawn.
void go_to_row(DataGridRenderer& grid, const dore::WeakEntity<DataGridRenderer>& weak, PendingRowFocus pending,
               dore::Window& window) {
  grid.pending_focus = pending;
  grid.vertical.scroll_to_item(pending.row, uniform_list::ScrollStrategy::Nearest);
  window.refresh();
  window.run_on_next_frame(
      [weak](dore::Window& window, dore::App& app) { settle_pending(weak, kFramesToDraw, window, app); });
}

}  // namespace

dore::AnyElement rows_stand_in(const dore::FocusHandle& handle) {
  return dore::into_any_element(dore::div().size(0, 0).track_focus(handle));
}

dore::Div track_row_focus(dore::Div row, std::size_t index, const dore::Entity<DataGridRenderer>& grid,
                          dore::App& app) {
  // The handle is created once and reused on later frames, so the id in `row_focus` matches the
  // one in the drawn frame.
  dore::FocusHandle handle = grid.update(app, [&](DataGridRenderer& r, dore::Context<DataGridRenderer>&) {
    auto found = r.row_focus.find(index);
    if (found == r.row_focus.end()) found = r.row_focus.emplace(index, app.focus_handle()).first;
    return found->second;
  });
  return std::move(row).track_focus(handle);
}

void follow_stand_in_focus(DataGridRenderer& grid, const dore::WeakEntity<DataGridRenderer>& weak,
                           std::size_t row_count, dore::Window& window) {
  // `drawn_rows` is half open: {3, 8} keeps rows 3 to 7. The pending row is kept as well, because
  // `settle_pending` looks it up by its handle.
  std::erase_if(grid.row_focus, [&](const auto& entry) {
    bool pending = grid.pending_focus && grid.pending_focus->row == entry.first;
    return !pending && (entry.first < grid.drawn_rows.first || entry.first >= grid.drawn_rows.second);
  });
  if (row_count == 0 || grid.pending_focus || !grid.rows_before || !grid.rows_after) return;
  std::optional<dore::FocusId> focused = window.focused();
  if (focused == grid.rows_before->id()) {
    go_to_row(grid, weak, {0, true}, window);
  } else if (focused == grid.rows_after->id()) {
    go_to_row(grid, weak, {row_count - 1, false}, window);
  }
}

void tab_in_grid(const dore::WeakEntity<DataGridRenderer>& weak, bool forward, dore::Window& window, dore::App& app) {
  if (!window.input_state().focus_enabled) return;
  auto grid = weak.upgrade();
  if (!grid) return;
  const dore::TabStopMap& order = window.rendered_frame().tab_stops;
  std::optional<dore::FocusHandle> target = dore::tab_target(order, window.focused(), forward);
  if (!target) return;
  grid->update(app, [&](DataGridRenderer& r, dore::Context<DataGridRenderer>&) {
    const std::optional<dore::FocusHandle>& stand_in = forward ? r.rows_after : r.rows_before;
    if (stand_in && target->id() == stand_in->id()) {
      // The count is asked for again because it may have changed since the rows were drawn;
      // without a callback it is 0.
      std::size_t rows = r.props && r.props->row_count ? (*r.props->row_count)(app) : 0;
      auto [start, end] = r.drawn_rows;
      // `end` is one past the last drawn row, so it is itself the next row. With rows 5 to 9 of 30
      // drawn, Tab goes to row 10 and Shift-Tab to row 4.
      if (forward && end < rows) return go_to_row(r, weak, {end, true}, window);
      // `start <= rows` makes sure row `start - 1` still exists if the count has shrunk.
      if (!forward && start > 0 && start <= rows) return go_to_row(r, weak, {start - 1, false}, window);
      // No row that way: out of the grid, past the stand-ins.
      if (std::optional<dore::FocusId> out = past_stand_ins(r, target->id(), forward, window)) {
        focus_by_keyboard(window, *out);
      }
      return;
    }
    // Any other target is already in the drawn frame, whether in a row or outside the grid, so it
    // takes the focus at once.
    focus_by_keyboard(window, target->id());
  });
}

}  // namespace headless::data_grid
