/*
 * Computes the three layers of a select panel from the Theme; the size shifts the radius, padding
 * and separator inset by one step.
 */
#include "brennet/components/select/select_content.h"

#include <algorithm>

#include "headless/components/menu/menu_presets.h"
#include "headless/components/presets/style_values.h"
#include "headless/components/select/select_item_parts.h"

namespace brennet::select {

MenuContentLayers select_content_layers(std::uint8_t size, const theme::Theme& theme) {
  // Keeps the sums used as indexes in range: size 4 becomes 1 and reads radii[3] and spacing[4].
  size = std::min<std::uint8_t>(size, 1);
  MenuContentLayers layers;
  layers.panel.corner_radii = headless::presets::all_corners(theme.radii[2 + size]);
  layers.panel.background = dore::Background(theme.palette.panel_background());
  layers.panel.box_shadow = theme.palette.shadows()[4];
  layers.list = headless::menu::menu_content_list_padding(size, theme.spacing);
  layers.separator = headless::select::select_separator(size, theme.spacing);
  // Set after select_separator has filled the layer, so this left margin is the one that holds.
  layers.separator.margin.left = dore::Length::pixels(theme.spacing[3 + size].value);
  layers.separator.background = dore::Background(theme.palette.gray_scale().alpha_steps.step(6));
  return layers;
}

}  // namespace brennet::select
