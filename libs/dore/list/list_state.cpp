/*
 * Keeps the scroll position of a virtual list whose items sit in a tree summed by count and
 * height. The position is stored as an item plus an offset into it, and seeking the tree turns
 * that into pixels and back, so it can follow its item when entries above change. The ListState
 * methods borrow the shared core, work on it and let go. Wheel and scrollbar input both end in
 * either a set scroll top or a cleared one, which makes a Bottom list follow its end.
 */
#include "dore/list/list_state.h"

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "dore/app/app.h"
#include "dore/window/window.h"
#include "vara/panic/panic.h"

namespace dore {

std::string ListOffset::debug() const {
  return fmt::format("ListOffset {{ item_ix: {}, offset_in_item: {} }}", item_ix, offset_in_item);
}

void ListItemSummary::add_summary(const ListItemSummary& other) {
  count += other.count;
  rendered_count += other.rendered_count;
  unrendered_count += other.unrendered_count;
  height += other.height;
  has_focus_handles = has_focus_handles || other.has_focus_handles;
}

// An unmeasured entry adds 1 to the count but nothing to the height, so pixel positions cover
// measured items only.
ListItemSummary ListEntry::summary() const {
  ListItemSummary summary;
  summary.count = 1;
  if (size) {
    summary.rendered_count = 1;
    summary.height = size->height;
  } else {
    summary.unrendered_count = 1;
  }
  summary.has_focus_handles = focus_handle.has_value();
  return summary;
}

ListOffset ListStateCore::logical_scroll_top() const {
  if (scroll_top) return *scroll_top;
  if (anchor == ListAnchor::Top) return ListOffset{};
  return ListOffset{item_count(), Pixels{}};
}

Pixels ListStateCore::pixel_top_of(std::size_t ix) const {
  auto cursor = items.cursor<ListPosition>();
  cursor.seek(ListCount{ix}, sum_tree::Bias::Right);
  return cursor.position().height;
}

// Bias Right gives a boundary pixel to the item below it and passes over 0-high items there. With
// measured 30-pixel items, 60 gives (2, 0) and 95 gives (3, 5). A pixel at or past the end gives
// the item count and the leftover pixels.
ListOffset ListStateCore::offset_at_pixel(Pixels y) const {
  auto cursor = items.cursor<ListPosition>();
  cursor.seek(ListHeight{y}, sum_tree::Bias::Right);
  return ListOffset{cursor.position().count, y - cursor.position().height};
}

Pixels ListStateCore::max_scroll() const {
  Edges<Pixels> padding = last_padding.value_or(Edges<Pixels>{});
  Pixels height = last_bounds ? last_bounds->size.height : Pixels{};
  return (padding.top + total_height() + padding.bottom - height).max(Pixels{});
}

void ListStateCore::replace_items(IndexRange old_range, std::size_t count) {
  ListItems rebuilt;
  {
    // The inner scope ends the cursor over the old tree before that tree is replaced.
    auto cursor = items.cursor<ListCount>();
    rebuilt = cursor.slice(ListCount{old_range.start}, sum_tree::Bias::Right);
    std::vector<ListEntry> fresh(count);
    rebuilt.append(ListItems::from_iter(fresh));
    // Seeking ahead without slicing drops the old range. An empty range drops nothing, which makes
    // the call a plain insertion.
    cursor.seek_forward(ListCount{old_range.end}, sum_tree::Bias::Right);
    rebuilt.append(cursor.suffix());
  }
  items = std::move(rebuilt);
  if (!scroll_top) return;
  if (scroll_top->item_ix >= old_range.start && scroll_top->item_ix < old_range.end) {
    scroll_top = ListOffset{old_range.start, Pixels{}};
  } else if (scroll_top->item_ix >= old_range.end) {
    // Replacing 2..4 by 5 entries moves item 5 to 5 + 5 - 2 = 8, with its offset kept. An
    // insertion exactly at the top item pushes it down too.
    scroll_top->item_ix = scroll_top->item_ix + count - (old_range.end - old_range.start);
  }
}

ListState::Borrow::~Borrow() { *flag_ = false; }

// The flag is cleared when the Borrow dies, so one-line callers release it at the end of their
// statement. A Borrow holds plain pointers into the cell, so a ListState handle must outlive it.
ListState::Borrow ListState::borrow_mut() const {
  if (cell_->borrowed) vara::panic("already borrowed: BorrowMutError");
  cell_->borrowed = true;
  return Borrow(&cell_->core, &cell_->borrowed);
}

ListState::ListState(std::size_t item_count, ListAnchor anchor, Pixels overdraw) : cell_(std::make_shared<Cell>()) {
  cell_->core.anchor = anchor;
  cell_->core.overdraw = overdraw;
  cell_->core.replace_items({0, 0}, item_count);
}

void ListState::replace_items(IndexRange old_range, std::size_t count) {
  borrow_mut()->replace_items(old_range, count);
}

std::size_t ListState::item_count() const { return borrow_mut()->item_count(); }

ListOffset ListState::scroll_top() const { return borrow_mut()->logical_scroll_top(); }

// Tells whether a scroll top is set, so an explicit (0, 0) counts as scrolled.
bool ListState::is_scrolled() const { return borrow_mut()->scroll_top.has_value(); }

void ListState::scroll_to(ListOffset offset) { borrow_mut()->scroll_top = offset; }

std::optional<Size<Pixels>> ListState::item_size(std::size_t ix) const {
  Borrow state = borrow_mut();
  auto cursor = state->items.cursor<ListCount>();
  cursor.seek(ListCount{ix}, sum_tree::Bias::Right);
  const ListEntry* entry = cursor.item();
  return entry ? entry->size : std::nullopt;
}

ListItemSummary ListState::summary() const { return borrow_mut()->items.summary(); }

Bounds<Pixels> ListState::viewport() const { return borrow_mut()->last_bounds.value_or(Bounds<Pixels>{}); }

namespace {

// While the height is frozen, the scrollbar works with that height even as newly measured items
// raise the real total.
Pixels content_height(const ListStateCore& state) { return state.drag_height.value_or(state.total_height()); }

}  // namespace

Size<Pixels> ListState::scroll_range() const {
  Borrow state = borrow_mut();
  Pixels viewport_height = state->last_bounds ? state->last_bounds->size.height : Pixels{};
  return {Pixels{}, (content_height(*state) - viewport_height).max(Pixels{})};
}

Point<Pixels> ListState::content_offset() const {
  Borrow state = borrow_mut();
  // A Bottom list that follows its end shows its last pixels: its top lies the whole range down.
  Pixels pixel_top = state->max_scroll();
  if (state->scroll_top || state->anchor == ListAnchor::Top) {
    ListOffset top = state->logical_scroll_top();
    pixel_top = state->pixel_top_of(top.item_ix) + top.offset_in_item;
  }
  // Growth since the freeze is taken off, so the offset fits the frozen range: frozen at 200 with
  // a total now 300, pixel top 150 reads as -50.
  return {Pixels{}, -(pixel_top - (state->total_height() - content_height(*state)))};
}

void ListState::scroll_to_pixel(Point<Pixels> point) {
  Borrow state = borrow_mut();
  // The start of the range is the first item's top, whatever got measured since a drag began and
  // though items never measured count 0 pixels.
  if (!(point.y < Pixels{})) {
    state->scroll_top = ListOffset{};
    return;
  }
  Pixels max = state->max_scroll();
  // Undoes content_offset: with the same numbers, -50 becomes |-50 - 100| = 150.
  Pixels y{std::fabs((point.y - (state->total_height() - content_height(*state))).value)};
  y = y.min(max);
  if (y != max || state->anchor == ListAnchor::Top) {
    state->scroll_top = state->offset_at_pixel(y);
  } else {
    state->scroll_top.reset();
  }
}

void ListState::freeze_height() {
  Borrow state = borrow_mut();
  state->drag_height = state->total_height();
}

void ListState::unfreeze_height() { borrow_mut()->drag_height.reset(); }

void ListState::set_scroll_handler(ListScrollHandler handler) { borrow_mut()->scroll_handler = std::move(handler); }

void ListState::measure_all() { borrow_mut()->measuring = ListMeasuring::MeasureAllPending; }

void ListState::set_focus_handle(std::size_t ix, std::optional<FocusHandle> handle) {
  Borrow state = borrow_mut();
  // Also guarantees that the cursor below stands on an entry when it is dereferenced.
  if (ix >= state->item_count()) return;
  ListItems rebuilt;
  {
    auto cursor = state->items.cursor<ListCount>();
    rebuilt = cursor.slice(ListCount{ix}, sum_tree::Bias::Right);
    // The copy keeps the measured size, and pushing it into a new tree brings the summed
    // has_focus_handles up to date.
    ListEntry entry = *cursor.item();
    entry.focus_handle = std::move(handle);
    rebuilt.push(std::move(entry));
    cursor.next();
    rebuilt.append(cursor.suffix());
  }
  state->items = std::move(rebuilt);
}

std::optional<ListOffset> scroll_list_by(const ListState& list, ListOffset captured_top, Pixels delta_y,
                                         Pixels bounds_height, Window& window, App& app) {
  ListState::Borrow state = list.borrow_mut();
  if (state->reset_pending) return std::nullopt;
  Edges<Pixels> padding = state->last_padding.value_or(Edges<Pixels>{});
  // Uses the height the caller captured at paint, not last_bounds.
  Pixels max = (padding.top + state->total_height() + padding.bottom - bounds_height).max(Pixels{});
  // Starts from the captured top because a Bottom list at its end has no scroll top set, and its
  // logical one lies past the last item.
  Pixels pixel_top = state->pixel_top_of(captured_top.item_ix) + captured_top.offset_in_item;
  Pixels new_top = (pixel_top - delta_y).max(Pixels{}).min(max);
  if (new_top != max || state->anchor == ListAnchor::Top) {
    state->scroll_top = state->offset_at_pixel(new_top);
  } else {
    // At the end of a Bottom list: stay stuck to the end as items are added.
    state->scroll_top.reset();
  }
  if (state->scroll_handler) {
    // Uses the top from before the delta: pixel top 70 and height 100 reach pixel 170 in item 5,
    // giving the range 2..6 for 30-pixel items.
    ListOffset last = state->offset_at_pixel(pixel_top + bounds_height);
    ListScrolled event{{captured_top.item_ix, last.item_ix + 1}, state->item_count(), state->scroll_top.has_value()};
    // The borrow is still held, so the handler must work from the event and not call back into
    // this list's state.
    state->scroll_handler(event, window, app);
  }
  return state->offset_at_pixel(new_top);
}

}  // namespace dore
