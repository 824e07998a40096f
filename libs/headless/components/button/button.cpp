#include "headless/components/button/button.h"

#include "dore/stateful/listener_removal.h"
#include "headless/components/button/holdable_button.h"
#include "vara/panic/panic.h"

namespace headless::button {

Button::Button(dore::ElementId id) : inner_element(dore::div().element_id(std::move(id))) {}

dore::Div& Button::inner() {
  if (!inner_element) vara::panic("default option value must be present");
  return *inner_element;
}

void clear_listeners(dore::Interactivity& block) {
  using dore::clear_keyed_listener_list;
  using dore::clear_listener_list;
  clear_listener_list(block.mouse_down_listeners);
  clear_listener_list(block.mouse_up_listeners);
  clear_listener_list(block.mouse_move_listeners);
  clear_listener_list(block.scroll_wheel_listeners);
  clear_listener_list(block.click_listeners);
  clear_listener_list(block.aux_click_listeners);
  clear_keyed_listener_list(block.drop_listeners);
  clear_listener_list(block.key_down_listeners);
  clear_listener_list(block.key_up_listeners);
  clear_listener_list(block.modifiers_changed_listeners);
  clear_keyed_listener_list(block.action_listeners);
  block.hover_listener.reset();
  block.drag_listener.reset();
  block.drop_filter.reset();
}

dore::AnyElement Button::render(dore::Window& window, dore::App&) {
  dore::Div element = std::move(inner());
  inner_element.reset();
  dore::ElementId id = dore::element_id_or_default(element.interactivity);
  if (disabled) clear_listeners(element.interactivity);
  element = refine_with(std::move(element), style);

  HoldTaskCell cell;
  if (hold_delay && on_hold) {
    cell = hold_task_cell(id, window);
    if (!disabled) element = install_hold_listeners(std::move(element), cell, {on_hold, *hold_delay, hold_interval});
  }

  if (!disabled) {
    dore::ConditionalStyles& styles = element.interactivity.styles;
    if (element.interactivity.focusable) styles.focus_style = composed(focus_style);
    dore::StyleRefinement hover = composed(hover_style);
    if (selected) hover.refine(composed(selected_style));
    hover.mouse_cursor = dore::CursorStyle::PointingHand;
    styles.hover_style = std::move(hover);
    if (selected) {
      styles.base_style.refine(composed(selected_style));
    } else {
      styles.active_style = composed(active_style);
    }
  }

  element = std::move(element).extend_children(std::move(children));
  children.clear();
  if (cell && !disabled) return hold_area(std::move(element), std::move(cell));
  return dore::into_any_element(std::move(element));
}

}  // namespace headless::button
