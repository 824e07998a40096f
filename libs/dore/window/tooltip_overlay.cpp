/*
 * Chooses, places and prepaints the one tooltip a frame may show. Requests hidden by a popup are
 * skipped, the rest are measured, placed and put to their own visibility check, and the first one
 * accepted is recorded on the window and returned for painting.
 */
#include "dore/window/tooltip_overlay.h"

#include "dore/window/window.h"

namespace dore {
namespace {

// With a viewport of 800, at 750 and extent 100 give 751, which would end at 851, so the result is
// 750 - 100 - 1 = 649. An extent of 790 at 60 gives -731 and is clamped to 0.
Pixels place_on_axis(Pixels at, Pixels extent, Pixels viewport) {
  Pixels position = at + Pixels{1};
  if (position + extent > viewport) position = at - extent - Pixels{1};
  if (position < Pixels{0}) position = Pixels{0};
  return position;
}

}  // namespace

Point<Pixels> tooltip_origin(Point<Pixels> at, Size<Pixels> size, Size<Pixels> viewport) {
  return {place_on_axis(at.x, size.width, viewport.width), place_on_axis(at.y, size.height, viewport.height)};
}

bool tooltip_under_popup(const TooltipRequest& request, std::span<const Hitbox> hitboxes, Point<Pixels> pointer) {
  if (request.hitbox_index >= hitboxes.size()) return false;
  const Bounds<Pixels>& element = hitboxes[request.hitbox_index].bounds;
  for (std::size_t i = request.hitbox_index + 1; i < hitboxes.size(); ++i) {
    const Hitbox& above = hitboxes[i];
    if (above.blocking != HitboxBlocking::BlockAll || !above.bounds.contains(pointer)) continue;
    // A 400 x 300 backdrop at the origin of a 100 x 40 element starts inside it but reaches past
    // its right edge, so it counts as a popup.
    bool own_part = element.contains(above.bounds.origin) && !(element.right() < above.bounds.right()) &&
                    !(element.bottom() < above.bounds.bottom());
    if (!own_part) return true;
  }
  return false;
}

std::optional<AnyElement> prepaint_tooltip_overlay(Window& window, App& app) {
  // A copy: the checks may refresh the window, and prepainting the tooltip may register more.
  std::vector<TooltipRequest> requests = window.next_frame().tooltip_requests.requests;
  for (auto request = requests.rbegin(); request != requests.rend(); ++request) {
    // Uses the pointer's present position, whereas placement below uses the recorded one, so a
    // shown tooltip stays put.
    if (tooltip_under_popup(*request, window.next_frame().hitboxes, window.mouse_position())) continue;
    AnyElement element = request->tooltip.view.into_any_element();
    Size<Pixels> size = element.measure({LayoutSpace::min_content(), LayoutSpace::min_content()}, window, app);
    Bounds<Pixels> bounds{tooltip_origin(request->tooltip.mouse_position, size, window.viewport_size()), size};
    // Asked before prepainting, so a refused tooltip is never prepainted or recorded and the next
    // request gets its turn.
    if (!(*request->tooltip.check_visible_and_update)(bounds, window, app)) continue;
    window.with_element_offset(bounds.origin, [&] { element.prepaint(window, app); });
    window.set_placed_tooltip(PlacedTooltip{request->id, bounds});
    return element;
  }
  return std::nullopt;
}

}  // namespace dore
