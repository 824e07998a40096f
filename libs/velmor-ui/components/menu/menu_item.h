// The Velmor UI menu row: gives an unstyled menu item its base layer (box, corners, text size and
// colour) and its highlighted layer from the active colour theme, and lays the unstyled item out
// in its place. Its size and colour role are the menu's presentation values (the named colour is
// Brennet's); radius and soft highlight its look. It keeps no state.
#pragma once

#include <string_view>

#include "headless/components/menu/menu_item.h"
#include "headless/components/xhelper/record_component.h"
#include "theme/theme/theme.h"

namespace velmor_ui::menu {

// The text colour of an enabled row: alpha step 12 of the colour role's scale.
dore::StyleRefinement menu_item_style(const headless::menu::Presentation& presentation, const theme::Theme& theme);

struct MenuItemLayers {
  dore::StyleRefinement base, highlighted;
};
MenuItemLayers menu_item_layers(const headless::menu::MenuItem& item, const theme::Theme& theme);

// The item with its two layers appended.
headless::menu::MenuItem render(headless::menu::MenuItem item, const theme::Theme& theme);

class MenuItem : public headless::RecordComponent<MenuItem, headless::menu::MenuItem> {
 public:
  static constexpr std::string_view kTypeName = "velmor_ui::components::menu::menu_item::menu_item::MenuItem";
  using RecordComponent::RecordComponent;

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

}  // namespace velmor_ui::menu
