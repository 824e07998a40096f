/*
 * Finds the hitboxes under a point and answers hover, scroll and cursor questions from that
 * result. hit_test collects ids from the top down and records how many leading ids count for
 * hovering and for each scroll axis. The HitboxId queries read the result held in the window's
 * input state, while choose_cursor_style is handed one directly.
 */
#include "dore/hitbox/hitbox.h"

#include <cmath>

#include "dore/window/window.h"

namespace dore {

bool HitboxId::is_hovered(const Window& window) const {
  const WindowInputState& input = window.input_state();
  // A captured hitbox counts as hovered even when the hit test does not list it.
  return input.captured_hitbox == *this || input.mouse_hit_test.hovers(*this);
}

bool HitboxId::should_handle_scroll_x(const Window& window) const {
  return window.input_state().mouse_hit_test.scrolls_x(*this);
}

bool HitboxId::should_handle_scroll_y(const Window& window) const {
  return window.input_state().mouse_hit_test.scrolls_y(*this);
}

bool HitboxId::should_handle_scroll(Point<Pixels> delta, const Window& window) const {
  // Horizontal movement decides alone: a delta of (3, 40) asks only about x. Comparing raw floats
  // makes -0 count as no movement, which Pixels equality would not.
  if (!(delta.x.value == 0.0f)) return should_handle_scroll_x(window);
  if (!(delta.y.value == 0.0f)) return should_handle_scroll_y(window);
  return should_handle_scroll_x(window) && should_handle_scroll_y(window);
}

namespace {

// The point in the hitbox's own space; a degenerate transformation only translates.
Point<Pixels> to_hitbox_space(const PaintTransform& t, Point<Pixels> point) {
  float dx = point.x.value - t.tx;
  float dy = point.y.value - t.ty;
  float determinant = t.a * t.d - t.b * t.c;
  if (std::fabs(determinant) < 0.0001f) return {Pixels{dx}, Pixels{dy}};
  // Applies the inverse of the 2x2 part: for a quarter turn (a=0, b=-1, c=1, d=0) the offset (-5,
  // 50) becomes (50, 5).
  float x = (t.d * dx - t.b * dy) / determinant;
  float y = (-t.c * dx + t.a * dy) / determinant;
  return {Pixels{x}, Pixels{y}};
}

}  // namespace

HitTestResult hit_test(std::span<const Hitbox> hitboxes, Point<Pixels> point) {
  HitTestResult result;
  std::optional<std::size_t> hover, scroll_x, scroll_y;
  for (auto it = hitboxes.rbegin(); it != hitboxes.rend(); ++it) {
    const Hitbox& hitbox = *it;
    Point<Pixels> local = to_hitbox_space(hitbox.transform, point);
    if (!hitbox.bounds.intersect(hitbox.content_mask.bounds).contains(local)) continue;
    result.ids.push_back(hitbox.id);
    // Counted after the push, so a blocker still receives what it hides from those below. The
    // topmost blocker fixes each count.
    std::size_t count = result.ids.size();
    switch (hitbox.blocking) {
      case HitboxBlocking::BlockHover:
        if (!hover) hover = count;
        break;
      case HitboxBlocking::BlockScroll:
        if (!scroll_x) scroll_x = count;
        if (!scroll_y) scroll_y = count;
        break;
      case HitboxBlocking::BlockScrollX:
        if (!scroll_x) scroll_x = count;
        break;
      case HitboxBlocking::BlockScrollY:
        if (!scroll_y) scroll_y = count;
        break;
      case HitboxBlocking::PassThrough:
      case HitboxBlocking::BlockAll: break;
    }
    // A break inside the switch leaves only the switch; this one ends the walk.
    if (hitbox.blocking == HitboxBlocking::BlockAll) break;
  }
  result.hover_count = hover.value_or(result.ids.size());
  result.scroll_x_count = scroll_x.value_or(result.ids.size());
  result.scroll_y_count = scroll_y.value_or(result.ids.size());
  return result;
}

CursorStyle choose_cursor_style(std::span<const CursorStyleRequest> requests, const HitTestResult& hit_test,
                                std::optional<HitboxId> captured) {
  for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
    if (!it->hitbox) return it->style;
  }
  for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
    // The first loop has returned if a request lacks a hitbox, so each one here has a value.
    if (*it->hitbox == captured || hit_test.hovers(*it->hitbox)) return it->style;
  }
  return CursorStyle::Arrow;
}

}  // namespace dore
