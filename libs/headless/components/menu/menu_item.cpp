/*
 * Builds a menu row: a render override takes over the whole item, otherwise the base div is
 * refined, wired for clicks and given its inner content last, after any children it already has.
 * Disabled rows skip the focus styling and the click handler.
 */
#include "headless/components/menu/menu_item.h"

#include "headless/components/xhelper/clear_listeners.h"

namespace headless::menu {

dore::Div MenuItem::build_element() const {
  dore::Div div = element ? (*element)() : dore::div();
  for (const auto& step : element_steps) div = step(std::move(div));
  return div;
}

dore::AnyElement MenuItem::render(dore::Window& window, dore::App& app) {
  if (render_override) {
    // This copy keeps the function alive during the call, since `*this`, which also holds it, is
    // moved into the argument.
    std::shared_ptr<const RenderOverride> override = render_override;
    return (*override)(std::move(*this), window, app);
  }
  std::optional<dore::AnyElement> inner;
  if (content_builder) inner = (*content_builder)(*this, window, app);
  dore::Div row = build_element();
  // A click needs the row's press remembered between frames: an element id keeps it.
  if (!row.interactivity.element_id) row.interactivity.element_id = dore::ElementId::integer(ix);
  if (disabled) clear_listeners(row.interactivity, KeepMouseMoves::Yes);
  row = refine_with(std::move(row), refinements);
  if (!disabled) {
    if (is_focused()) row = refine_with(std::move(row), focused_refinements);
    // The handler captures its own shared pointers, so it does not depend on this item still
    // existing.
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
