// The tooltip listeners an element with a tooltip builder registers at paint: hovering moves
// start and cancel the delayed show, presses and wheel events dismiss a plain tooltip, a press on
// the element and the pointer leaving the window end any.
#include <memory>
#include <utility>

#include "dore/interactivity/interactivity.h"
#include "dore/window/window.h"

namespace dore {

void Interactivity::paint_tooltip_listeners(const Hitbox& hitbox, InteractiveElementState& state, Window& window) {
  if (!state.active_tooltip) state.active_tooltip.emplace();
  if (!state.pending_mouse_down) state.pending_mouse_down = std::make_shared<std::optional<MouseDownEvent>>();
  // Both tests answer false while a press on the element is held.
  auto pressed = state.pending_mouse_down;
  TooltipHover hover{
      [id = hitbox.id, pressed](Window& window) { return !pressed->has_value() && id.is_hovered(window); },
      [bounds = hitbox.bounds, pressed](Window& window) {
        return !pressed->has_value() && bounds.contains(window.mouse_position());
      },
      [](Window& window) { return window.mouse_position(); },
      [bounds = hitbox.bounds](Window& window) { return bounds.contains(window.mouse_position()); }};
  window.on_mouse_event([active = *state.active_tooltip, builder = *tooltip_builder, hover = std::move(hover),
                         key = tooltip_key](const InputEventRef& event, ListenerPhase phase, Window& window, App& app) {
    if (event.get<MouseMoveEvent>()) {
      tooltip_show_on_hover(active, builder, hover, phase == ListenerPhase::Bubble, window, app);
    } else if (event.get<MouseDownEvent>() || event.get<ScrollWheelEvent>()) {
      bool pressed_on_element = event.get<MouseDownEvent>() && hover.pointer_on_element(window);
      tooltip_dismiss(active, key, window.placed_tooltip(), window.mouse_position(), pressed_on_element, window);
    } else if (event.get<MouseExitedEvent>()) {
      tooltip_end(active, false, window);
    }
  });
}

}  // namespace dore
