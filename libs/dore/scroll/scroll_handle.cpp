/*
 * Stores scroll requests in shared state and turns them into a valid offset at prepaint. Setters
 * write unclamped values; record_prepaint then derives the limits from the content and element
 * sizes, and pulls the offset into them. The limits must be computed first, because scrolling to
 * the end means taking the lowest one.
 */
#include "dore/scroll/scroll_handle.h"

#include <cmath>

#include "xlog/log/log.h"

namespace dore {

namespace {
constexpr const char* kTarget = "dore::components::scroll::scroll_handle";
}

void ScrollHandle::set_offset(Point<Pixels> position) {
  XLOG_DEBUG(kTarget, "set_offset, position={}", position);
  *state_->offset = position;
}

void ScrollHandle::log_offsets() const {
  XLOG_DEBUG(kTarget, "offset.y={}", state_->offset->y);
  XLOG_DEBUG(kTarget, "max_offset.height={}", state_->max_offset.height);
}

Pixels max_scroll_distance(Pixels padded_content, Pixels bounds) {
  // 150.256 of content in 100 gives 50.26; content shorter than the bounds goes negative and ends
  // at 0.
  float distance = std::round((padded_content - bounds).value * 100.0f) / 100.0f;
  return Pixels{distance}.max(Pixels{});
}

void ScrollHandle::record_prepaint(Point<Overflow> overflow, Bounds<Pixels> bounds, Size<Pixels> padded_content) {
  ScrollHandleState& state = *state_;
  state.overflow = overflow;
  // Reading the request also clears it, so later frames do not jump to the end again.
  bool to_end = std::exchange(state.scroll_to_end, false);
  Size<Pixels> max{max_scroll_distance(padded_content.width, bounds.size.width),
                   max_scroll_distance(padded_content.height, bounds.size.height)};
  // 0 - max, not -max: a maximum of 0 gives +0, which the total order keeps apart from -0.
  Point<Pixels> lowest{Pixels{} - max.width, Pixels{} - max.height};
  // Writes go into the shared cell itself, so its other holders see the clamped offset.
  Point<Pixels>& offset = *state.offset;
  // With a maximum of 300, -500 becomes -300 and 40 becomes 0.
  offset.x = offset.x.min(Pixels{}).max(lowest.x);
  offset.y = to_end ? lowest.y : offset.y.min(Pixels{}).max(lowest.y);
  state.bounds = bounds;
  state.max_offset = max;
}

}  // namespace dore
