/*
 * Turns a button record into a drawable element. render takes the inner div out of the record,
 * applies the base style, then adds hold listeners and state styles if the button is enabled, and
 * finally the children. Rendering consumes the record, so a button is built anew for each draw.
 */
#include "headless/components/button/button.h"

#include "dore/stateful/listener_removal.h"
#include "headless/components/button/holdable_button.h"
#include "headless/components/xhelper/clear_listeners.h"
#include "vara/panic/panic.h"

namespace headless::button {

Button::Button(dore::ElementId id) : inner_element(dore::div().element_id(std::move(id))) {}

dore::Div& Button::inner() {
  if (!inner_element) vara::panic("default option value must be present");
  return *inner_element;
}

dore::AnyElement Button::render(dore::Window& window, dore::App&) {
  dore::Div element = std::move(inner());
  // Moving from an optional leaves it engaged; the reset makes a later inner() panic instead of
  // returning a moved-from div.
  inner_element.reset();
  dore::ElementId id = dore::element_id_or_default(element.interactivity);
  if (disabled) {
    clear_listeners(element.interactivity);
    // A disabled button is passed over by Tab.
    element.interactivity.tab_stop = false;
  }
  element = refine_with(std::move(element), style);

  HoldTaskCell cell;
  if (hold_delay && on_hold) {
    cell = hold_task_cell(id, window);
    if (!disabled) element = install_hold_listeners(std::move(element), cell, {on_hold, *hold_delay, hold_interval});
  }

  if (!disabled) {
    dore::ConditionalStyles& styles = element.interactivity.styles;
    // The ring marks the keyboard's place: a button focused by a click shows none.
    if (element.interactivity.focusable) styles.keyboard_focus_style = composed(focus_style);
    dore::StyleRefinement hover = composed(hover_style);
    // Refining in this order lets the selected style win where both set the same property.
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
  // `cell` is set only when both a delay and an action exist; other buttons are returned without a
  // hold area.
  if (cell && !disabled) return hold_area(std::move(element), std::move(cell));
  return dore::into_any_element(std::move(element));
}

}  // namespace headless::button
