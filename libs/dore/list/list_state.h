// ListState: the shared state of a virtual list (list.h), kept by the owning view.
//
// It records how many items there are, the measured size of each (in a SumTree searched by item
// count and by accumulated height), where the list is scrolled to and how it is anchored. Items
// never rendered count as 0 pixels high, so the total height grows as items get measured.
// Cloning the handle shares the state; borrowing it twice at once is fatal. Main thread only.
#pragma once

#include <compare>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "dore/focus/focus_handle.h"
#include "dore/geometry/geometry.h"
#include "dore/subscription/unique_function.h"
#include "sum_tree/sum_tree/sum_tree.h"

namespace dore {

class App;
class Window;

struct ListOffset {
  std::size_t item_ix = 0;
  // From the item's top to the viewport's top.
  Pixels offset_in_item{};
  bool operator==(const ListOffset&) const = default;
  // "ListOffset { item_ix: 3, offset_in_item: 2 px }"
  std::string debug() const;
};

enum class ListAnchor : std::uint8_t { Top, Bottom };
enum class ListMeasuring : std::uint8_t { MeasureAllPending, MeasureAllDone, VisibleOnly };

struct IndexRange {
  std::size_t start = 0;
  std::size_t end = 0;
  bool operator==(const IndexRange&) const = default;
};

// Told to the scroll handler on every wheel scroll.
struct ListScrolled {
  IndexRange visible_range;
  std::size_t item_count = 0;
  bool is_scrolled = false;
};

struct ListItemSummary {
  std::size_t count = 0;
  std::size_t rendered_count = 0;
  std::size_t unrendered_count = 0;
  Pixels height{};
  bool has_focus_handles = false;
  void add_summary(const ListItemSummary& other);
};

// One item: measured when `size` is set. Copies clone the focus handle (one more reference).
struct ListEntry {
  std::optional<Size<Pixels>> size;
  std::optional<FocusHandle> focus_handle;

  using Summary = ListItemSummary;
  ListItemSummary summary() const;
  bool is_measured() const { return size.has_value(); }
};

// Seek dimensions of the item tree: the position in both, and targets in either.
struct ListPosition {
  std::size_t count = 0;
  Pixels height{};
  void add_summary(const ListItemSummary& summary) {
    count += summary.count;
    height += summary.height;
  }
};
struct ListCount {
  std::size_t value = 0;
  void add_summary(const ListItemSummary& summary) { value += summary.count; }
  auto operator<=>(const ListCount&) const = default;
  std::weak_ordering cmp(const ListPosition& position) const { return value <=> position.count; }
};
struct ListHeight {
  Pixels value{};
  std::weak_ordering cmp(const ListPosition& position) const { return value <=> position.height; }
};

using ListItems = sum_tree::SumTree<ListEntry>;
using ListScrollHandler = UniqueFunction<void(const ListScrolled&, Window&, App&)>;

struct ListStateCore {
  std::optional<ListOffset> scroll_top;
  std::optional<std::pair<std::size_t, float>> pending_fraction;
  std::optional<Pixels> drag_height;
  ListItems items;
  ListScrollHandler scroll_handler;
  std::optional<Bounds<Pixels>> last_bounds;
  std::optional<Edges<Pixels>> last_padding;
  Pixels overdraw{};
  ListAnchor anchor = ListAnchor::Top;
  bool reset_pending = false;
  ListMeasuring measuring = ListMeasuring::VisibleOnly;

  std::size_t item_count() const { return items.summary().count; }
  Pixels total_height() const { return items.summary().height; }
  ListOffset logical_scroll_top() const;
  // The accumulated height of the items before `ix`.
  Pixels pixel_top_of(std::size_t ix) const;
  // The item at pixel y of the content, with the remainder as its offset.
  ListOffset offset_at_pixel(Pixels y) const;
  // Padding and content minus the viewport, at least 0.
  Pixels max_scroll() const;
  void replace_items(IndexRange old_range, std::size_t count);
};

class ListState {
 public:
  // The application's message list, for example, uses Bottom and an overdraw of 1024 pixels.
  ListState(std::size_t item_count, ListAnchor anchor, Pixels overdraw);

  // Replaces the entries of `old_range` by `count` unmeasured ones and moves the scroll top along.
  void replace_items(IndexRange old_range, std::size_t count);
  std::size_t item_count() const;
  // The set scroll top, else (0, 0) for Top and (item count, 0) for Bottom.
  ListOffset scroll_top() const;
  bool is_scrolled() const;
  // Puts the viewport's top at an item (at an offset into it).
  void scroll_to(ListOffset offset);
  // The measured size of an item, none while it is unmeasured.
  std::optional<Size<Pixels>> item_size(std::size_t ix) const;
  ListItemSummary summary() const;

  // Scrollbar support.
  Bounds<Pixels> viewport() const;
  Size<Pixels> scroll_range() const;
  Point<Pixels> content_offset() const;
  void scroll_to_pixel(Point<Pixels> point);
  void freeze_height();
  void unfreeze_height();

  // Owner settings the list's passes only read.
  void set_scroll_handler(ListScrollHandler handler);
  // Measures every item once, at the next prepaint, so the scrollbar knows the true height.
  void measure_all();
  // Keeps the item's focus handle so that a focused item stays rendered out of view.
  void set_focus_handle(std::size_t ix, std::optional<FocusHandle> handle);

  class Borrow {
   public:
    Borrow(const Borrow&) = delete;
    Borrow& operator=(const Borrow&) = delete;
    ~Borrow();
    ListStateCore* operator->() const { return core_; }
    ListStateCore& operator*() const { return *core_; }

   private:
    friend class ListState;
    Borrow(ListStateCore* core, bool* flag) : core_(core), flag_(flag) {}
    ListStateCore* core_;
    bool* flag_;
  };
  // Fatal while another borrow is held.
  Borrow borrow_mut() const;

 private:
  struct Cell {
    ListStateCore core;
    bool borrowed = false;
  };
  std::shared_ptr<Cell> cell_;
};

// What a wheel delta does to the list, given the scroll top it was at before the event (captured
// at paint, then moved by each event handled) and the list's height at paint. Returns where the
// list's top now lies (also at the end of a Bottom list, whose scroll top is then cleared), or
// none when the event was ignored.
std::optional<ListOffset> scroll_list_by(const ListState& state, ListOffset captured_top, Pixels delta_y,
                                         Pixels bounds_height, Window& window, App& app);

}  // namespace dore
