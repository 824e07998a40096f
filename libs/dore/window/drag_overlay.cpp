#include "dore/window/drag_overlay.h"

#include <utility>

#include "dore/input/app_input.h"
#include "dore/window/window.h"

namespace dore {

std::optional<AnyElement> prepaint_drag_overlay(Window& window, App& app) {
  std::optional<DragState>& slot = active_drag(app);
  if (!slot) return std::nullopt;
  // Out of the App while its view is drawn, so that the view does not see itself dragged.
  DragState drag = std::move(*slot);
  slot.reset();
  AnyElement element = drag.view.into_any_element();
  Point<Pixels> origin = window.mouse_position() - drag.cursor_offset;
  element.prepaint_at_origin(origin, {LayoutSpace::min_content(), LayoutSpace::min_content()}, window, app);
  active_drag(app) = std::move(drag);
  return element;
}

}  // namespace dore
