// MenuItem: one row of the application's menus. It is the unstyled menu row; each time it is
// laid out the Velmor UI row draws it while the Theme's variant is Velmor UI, the Brennet row
// otherwise. The menu hands it its position, highlight and presentation every frame, so rows
// built in one loop are told apart by their position.
#pragma once

#include <string_view>

#include "dore/app/context.h"
#include "headless/components/menu/menu_item.h"
#include "headless/components/xhelper/component.h"

namespace vantrel_ui::menu {

class MenuItem : public headless::Component<MenuItem> {
 public:
  static constexpr std::string_view kTypeName = "vantrel_ui::components::menu::menu_item::MenuItem";

  headless::menu::MenuItem item;

  // A row drawing `label` as text and running `on_click` when chosen.
  static MenuItem labelled(dore::SharedString label, headless::menu::MenuItem::Action on_click);

  headless::menu::MenuItem& menu_item() { return item; }
  const headless::menu::MenuItem& menu_item() const { return item; }

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

}  // namespace vantrel_ui::menu
