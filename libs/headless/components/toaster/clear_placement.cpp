/*
 * Finds how far a stack must move to leave the keep-clear areas and applies that as an offset in
 * prepaint. Layout is requested without any shift, since the shift depends on the stack's laid-out
 * bounds and on the areas the window has gathered by then. Paint adds no offset of its own.
 */
#include "headless/components/toaster/clear_placement.h"

#include <algorithm>
#include <vector>

#include "dore/window/window.h"

namespace headless::toaster {

namespace {

using dore::Bounds;
using dore::Pixels;

std::vector<Bounds<Pixels>> covered(const Bounds<Pixels>& stack, std::span<const Bounds<Pixels>> areas) {
  std::vector<Bounds<Pixels>> hit;
  for (const Bounds<Pixels>& area : areas) {
    if (stack.intersects(area)) hit.push_back(area);
  }
  return hit;
}

}  // namespace

dore::Point<Pixels> clear_shift(Bounds<Pixels> stack, std::span<const Bounds<Pixels>> areas,
                                dore::Size<Pixels> viewport, Pixels margin) {
  std::vector<Bounds<Pixels>> hit = covered(stack, areas);
  if (hit.empty()) return {};

  Bounds<Pixels> beside = stack;
  // A stack right of the middle goes left of the leftmost covered area, any other goes right of
  // the rightmost. A stack 100 wide at x 892, with margin 8 and an area starting at 560, lands at
  // 560 - 8 - 100 = 452.
  if (stack.center().x.value > viewport.width.value / 2) {
    float left = hit.front().left().value;
    for (const Bounds<Pixels>& area : hit) left = std::min(left, area.left().value);
    beside.origin.x = Pixels{left - margin.value - stack.size.width.value};
  } else {
    float right = hit.front().right().value;
    for (const Bounds<Pixels>& area : hit) right = std::max(right, area.right().value);
    beside.origin.x = Pixels{right + margin.value};
  }
  // The new place is tested against all areas, not just those in `hit`, because moving sideways
  // can bring the stack onto another one.
  bool inside = beside.left().value >= margin.value && beside.right().value <= viewport.width.value - margin.value;
  if (inside && covered(beside, areas).empty()) return beside.origin - stack.origin;

  Bounds<Pixels> below = stack;
  // Moving below one area can land the stack on the next, so the test repeats. The stack only
  // moves down and leaves the areas it has passed behind, so one pass for each area is enough.
  for (std::size_t i = 0; i < areas.size() && !hit.empty(); ++i) {
    float bottom = hit.front().bottom().value;
    for (const Bounds<Pixels>& area : hit) bottom = std::max(bottom, area.bottom().value);
    below.origin.y = Pixels{bottom + margin.value};
    hit = covered(below, areas);
  }
  return below.origin - stack.origin;
}

std::pair<dore::LayoutNodeId, ClearOfKeepClearAreas::RequestLayoutState> ClearOfKeepClearAreas::request_layout(
    const std::optional<dore::UniqueElementId>&, dore::Window& window, dore::App& app) {
  return {child_.request_layout(window, app), {}};
}

ClearOfKeepClearAreas::PrepaintState ClearOfKeepClearAreas::prepaint(const std::optional<dore::UniqueElementId>&,
                                                                     Bounds<Pixels> bounds, RequestLayoutState&,
                                                                     dore::Window& window, dore::App& app) {
  dore::Point<Pixels> shift = clear_shift(bounds, window.keep_clear_areas(), window.viewport_size(), margin_);
  if (shift.x.value == 0.0f && shift.y.value == 0.0f) {
    child_.prepaint(window, app);
  } else {
    window.with_element_offset(window.element_offset() + shift, [&] { child_.prepaint(window, app); });
  }
  return {};
}

void ClearOfKeepClearAreas::paint(const std::optional<dore::UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&,
                                  PrepaintState&, dore::Window& window, dore::App& app) {
  child_.paint(window, app);
}

}  // namespace headless::toaster
