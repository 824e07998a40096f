/*
 * Requests layout as a childless leaf, then at prepaint compares the resulting bounds with those
 * stored under its id. A difference requests another animation frame, a callback still held gets
 * the new bounds, and these replace the stored ones. Layout has to come first, since prepaint
 * takes its bounds and state.
 */
#include "dore/stateful/bounded.h"

#include "dore/app/app.h"
#include "dore/window/window.h"
#include "vara/panic/panic.h"

namespace dore {

Bounded Bounded::create(vara::SourceLocation at) {
  Bounded bounded(ElementId::code_location(at));
  bounded.style_.position = Position::Absolute;
  bounded.style_.size.width = Length::from(RelativeLength::fraction_of(1.0f));
  bounded.style_.size.height = Length::from(RelativeLength::fraction_of(1.0f));
  return bounded;
}

std::pair<LayoutNodeId, Bounded::RequestLayoutState> Bounded::request_layout(const std::optional<UniqueElementId>&,
                                                                             Window& window, App&) {
  Style style = Style{}.refined(style_);
  return {window.request_leaf_layout(style), style};
}

namespace {

// NaN counts as a change.
bool same_size(const Size<Pixels>& a, const Size<Pixels>& b) {
  return a.width.value == b.width.value && a.height.value == b.height.value;
}
bool same_bounds(const Bounds<Pixels>& a, const Bounds<Pixels>& b) {
  return a.origin.x.value == b.origin.x.value && a.origin.y.value == b.origin.y.value && same_size(a.size, b.size);
}

}  // namespace

Bounded::PrepaintState Bounded::prepaint(const std::optional<UniqueElementId>& id, Bounds<Pixels> bounds,
                                         RequestLayoutState&, Window& window, App& app) {
  if (!id) vara::panic("unique element id should be provided bounded");
  return window.with_element_state<BoundedElementState>(
      *id, [&](std::optional<BoundedElementState> state, Window& window) {
        Bounds<Pixels> previous = state ? state->bounds : Bounds<Pixels>{};
        // With no stored state, the comparison is against default bounds. A 100 by 20 box moving
        // from x 0 to x 50 counts as changed, unless size_only_ is set.
        bool changed = size_only_ ? !same_size(previous.size, bounds.size) : !same_bounds(previous, bounds);
        if (changed) window.request_animation_frame();
        PrepaintState result;
        // The exchange empties the member before the call, so a second prepaint of this element
        // finds no callback and leaves ran_callback false.
        if (PrepaintCallback callback = std::exchange(on_prepaint_, nullptr)) {
          callback(bounds, window, app);
          result.ran_callback = true;
        }
        return std::pair{result, BoundedElementState{bounds}};
      });
}

}  // namespace dore
