/*
 * Builds the styles of a menu's panel, list and separators from a size, a colour variant and the
 * theme, keeping nothing between calls.
 */
#include "velmor-ui/components/menu/menu_content.h"

#include <algorithm>

#include "headless/components/menu/menu_presets.h"
#include "headless/components/presets/style_values.h"

namespace velmor_ui::menu {

MenuContentLayers menu_content_layers(std::uint8_t size, theme::ColorVariant color_variant, const theme::Theme& theme) {
  const theme::VelmorUIPolychromy& p = theme.color_theme();
  MenuContentLayers layers;
  // The size is capped at 2, so the index stays within 3 to 5: size 1 reads entry 4, size 7 entry
  // 5.
  layers.panel.corner_radii = headless::presets::all_corners(theme.radii[3 + std::min<std::uint8_t>(size, 2)]);
  layers.panel.corner_superellipse = 0.5f;
  layers.panel.background = dore::Background(p.muted_scale.solid.step(2));
  layers.panel.border_widths = headless::presets::all_edges(dore::FixedLength::pixels(1));
  layers.panel.border_color = p.variant_color(color_variant);
  layers.panel.box_shadow = p.shadows()[4];
  layers.list = headless::menu::menu_content_list_padding(size, theme.spacing);
  layers.separator = headless::menu::menu_separator(size, theme.spacing);
  // Set after the preset is assigned, which would replace it.
  layers.separator.background = dore::Background(p.muted_scale.alpha.step(6));
  return layers;
}

}  // namespace velmor_ui::menu
