/*
 * Wraps the unstyled row so that its look is settled only when it is rendered. labelled fills the
 * shared content builder and action, and render hands the whole row to the element of the set in
 * force.
 */
#include "vantrel-ui/components/menu/menu_item.h"

#include <memory>
#include <utility>

#include "brennet/components/menu/menu_item.h"
#include "vantrel-ui/components/button/button.h"
#include "velmor-ui/components/menu/menu_item.h"

namespace vantrel_ui::menu {

MenuItem MenuItem::labelled(dore::SharedString label, headless::menu::MenuItem::Action on_click) {
  MenuItem row;
  row.item.content_builder = std::make_shared<const headless::menu::MenuItem::ContentBuilder>(
      [label = std::move(label)](const headless::menu::MenuItem&, dore::Window&, dore::App&) {
        return dore::into_any_element(label);
      });
  row.item.on_click = std::make_shared<const headless::menu::MenuItem::Action>(std::move(on_click));
  return row;
}

dore::AnyElement MenuItem::render(dore::Window&, dore::App& app) {
  // Both branches move item out, so a row that must be drawn again has to be rendered through a
  // copy.
  if (button::draws_velmor_ui(theme::Theme::global(app))) {
    return dore::into_any_element(velmor_ui::menu::MenuItem(std::move(item)));
  }
  return dore::into_any_element(brennet::menu::MenuItem(std::move(item)));
}

}  // namespace vantrel_ui::menu
