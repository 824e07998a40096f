// The Brennet menu row: gives an unstyled menu item its base layer (box, corners, text size and
// colour) and its highlighted layer from the Theme's palette, and lays the unstyled item out in
// its place. Its size, colour role and named colour are the menu's presentation values; radius,
// soft highlight and high contrast its look. It keeps no state.
#pragma once

#include <string_view>

#include "headless/components/menu/menu_item.h"
#include "headless/components/xhelper/record_component.h"
#include "theme/theme/theme.h"

namespace brennet::menu {

// Font size and line height by size and the text colour: gray a8 when disabled, a11 of a named
// colour's scale, else none (inherited).
dore::StyleRefinement menu_item_style(const headless::menu::Presentation& presentation, bool disabled,
                                      const theme::Theme& theme);

struct MenuItemLayers {
  dore::StyleRefinement base, highlighted;
};
MenuItemLayers menu_item_layers(const headless::menu::MenuItem& item, const theme::Theme& theme);

// The item with its two layers appended.
headless::menu::MenuItem render(headless::menu::MenuItem item, const theme::Theme& theme);

class MenuItem : public headless::RecordComponent<MenuItem, headless::menu::MenuItem> {
 public:
  static constexpr std::string_view kTypeName = "brennet::components::menu::menu_item::menu_item::MenuItem";
  using RecordComponent::RecordComponent;

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

}  // namespace brennet::menu
