/*
 * Builds the three layers of a menu panel from the theme, taking list padding and separator box
 * from the shared menu presets and adding the theme's corners, fill, shadow and line colour.
 */
#include "brennet/components/menu/menu_content.h"

#include "headless/components/menu/menu_presets.h"
#include "headless/components/presets/style_values.h"

namespace brennet::menu {

MenuContentLayers menu_content_layers(std::uint8_t size, const theme::Theme& theme) {
  MenuContentLayers layers;
  layers.panel.corner_radii = headless::presets::all_corners(size == 0 ? theme.radii[2] : theme.radii[3]);
  layers.panel.background = dore::Background(theme.palette.panel_background());
  layers.panel.box_shadow = theme.palette.shadows()[4];
  layers.list = headless::menu::menu_content_list_padding(size, theme.spacing);
  layers.separator = headless::menu::menu_separator(size, theme.spacing);
  // Set after the preset is assigned, since that assignment replaces the whole separator style.
  layers.separator.background = dore::Background(theme.palette.gray_scale().alpha_steps.step(6));
  return layers;
}

}  // namespace brennet::menu
