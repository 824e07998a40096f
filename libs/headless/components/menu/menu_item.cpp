#include "headless/components/menu/menu_item.h"

#include "dore/stateful/listener_removal.h"

namespace headless::menu {

void clear_disabled_listeners(dore::Interactivity& block) {
  using dore::clear_keyed_listener_list;
  using dore::clear_listener_list;
  clear_listener_list(block.mouse_down_listeners);
  clear_listener_list(block.mouse_up_listeners);
  clear_listener_list(block.click_listeners);
  clear_listener_list(block.aux_click_listeners);
  clear_keyed_listener_list(block.drop_listeners);
  clear_listener_list(block.key_down_listeners);
  clear_listener_list(block.key_up_listeners);
  clear_keyed_listener_list(block.action_listeners);
  block.hover_listener.reset();
  block.drag_listener.reset();
}

dore::Div MenuItem::build_element() const {
  dore::Div div = element ? (*element)() : dore::div();
  for (const auto& step : element_steps) div = step(std::move(div));
  return div;
}

dore::AnyElement MenuItem::render(dore::Window& window, dore::App& app) {
  if (render_override) {
    std::shared_ptr<const RenderOverride> override = render_override;
    return (*override)(std::move(*this), window, app);
  }
  std::optional<dore::AnyElement> inner;
  if (content_builder) inner = (*content_builder)(*this, window, app);
  dore::Div row = build_element();
  // A click needs the row's press remembered between frames: an element id keeps it.
  if (!row.interactivity.element_id) row.interactivity.element_id = dore::ElementId::integer(ix);
  if (disabled) clear_disabled_listeners(row.interactivity);
  row = refine_with(std::move(row), refinements);
  if (!disabled) {
    if (is_focused()) row = refine_with(std::move(row), focused_refinements);
    row = std::move(row).on_click(
        [on_click = on_click, dismiss = dismiss_hook](const dore::ClickEvent&, dore::Window& window, dore::App& app) {
          if (on_click) (*on_click)(window, app);
          if (dismiss) (*dismiss)(window, app);
        });
  }
  if (inner) row = std::move(row).child(std::move(*inner));
  return dore::into_any_element(std::move(row));
}

}  // namespace headless::menu
