// ScrollHandle: lets code outside an overflow-scrolled element read and set the element's scroll
// offset and learn its bounds, its scroll limits and its children's bounds.
//
// The element keeps the handle up to date at every prepaint (record_prepaint); owners write the
// offset between frames, and the change shows, clamped, at the next frame. Offsets are 0 or
// negative: scrolling down by 40 pixels is an offset y of -40. Cloning shares the state. Main
// thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "dore/geometry/geometry.h"
#include "dore/style/style_types.h"

namespace dore {

enum class ScrollReveal : std::uint8_t {
  // Just enough to show the child on each axis whose overflow is Scroll.
  IntoView,
  // The child's top at the element's top.
  ToTop,
};

struct ScrollHandleState {
  std::vector<Bounds<Pixels>> child_bounds;
  std::optional<std::pair<std::size_t, ScrollReveal>> requested_child;
  // The element takes this cell as its scroll offset.
  std::shared_ptr<Point<Pixels>> offset = std::make_shared<Point<Pixels>>();
  Bounds<Pixels> bounds;
  Size<Pixels> max_offset;
  Point<Overflow> overflow{Overflow::Visible, Overflow::Visible};
  bool scroll_to_end = false;
};

class ScrollHandle {
 public:
  ScrollHandle() : state_(std::make_shared<ScrollHandleState>()) {}

  Point<Pixels> offset() const { return *state_->offset; }
  // Not clamped here: the element clamps it at its next prepaint.
  void set_offset(Point<Pixels> position);
  Bounds<Pixels> bounds() const { return state_->bounds; }
  Size<Pixels> max_offset() const { return state_->max_offset; }
  const std::vector<Bounds<Pixels>>& child_bounds() const { return state_->child_bounds; }
  // Debug records of the vertical offset and its maximum.
  void log_offsets() const;

  // Requests the element's next prepaint consumes.
  void scroll_to_child(std::size_t child, ScrollReveal reveal) { state_->requested_child = {child, reveal}; }
  void scroll_to_end() { state_->scroll_to_end = true; }

  // ---- What the tracking element writes ----
  const std::shared_ptr<Point<Pixels>>& offset_cell() const { return state_->offset; }
  void set_child_bounds(std::vector<Bounds<Pixels>> bounds) { state_->child_bounds = std::move(bounds); }
  std::optional<std::pair<std::size_t, ScrollReveal>> take_requested_child() {
    return std::exchange(state_->requested_child, std::nullopt);
  }
  Point<Overflow> overflow() const { return state_->overflow; }
  // Records the overflow and bounds, takes the scroll-to-end request, computes the maxima from the
  // padded content extent (hundredths of a pixel, at least 0) and clamps the offset into them.
  void record_prepaint(Point<Overflow> overflow, Bounds<Pixels> bounds, Size<Pixels> padded_content);

  bool operator==(const ScrollHandle& other) const { return state_ == other.state_; }

 private:
  std::shared_ptr<ScrollHandleState> state_;
};

// The largest scroll distance of one axis: content minus bounds, rounded to hundredths, at least 0.
Pixels max_scroll_distance(Pixels padded_content, Pixels bounds);

}  // namespace dore
