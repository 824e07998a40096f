/*
 * Takes the menu's layers for the same size and colour role and swaps in a separator indented past
 * the indicator boxes.
 */
#include "velmor-ui/components/select/select_content.h"

#include <algorithm>

#include "headless/components/select/select_item_parts.h"
#include "velmor-ui/components/menu/menu_content.h"

namespace velmor_ui::select {

MenuContentLayers select_content_layers(std::uint8_t size, theme::ColorVariant color_variant,
                                        const theme::Theme& theme) {
  size = std::min<std::uint8_t>(size, 2);
  // The panel and list are the menu's; the separator starts past the indicator boxes.
  MenuContentLayers layers = menu::menu_content_layers(size, color_variant, theme);
  // Saved first, since the next line replaces the whole separator, its background included.
  dore::Background line = *layers.separator.background;
  layers.separator = headless::select::select_separator(size, theme.spacing);
  // In the test theme this gives 24 px at size 0 and 36 px above.
  dore::Pixels left = size == 0 ? theme.spacing[1] + theme.spacing[3] : theme.spacing[2] + theme.spacing[4];
  layers.separator.margin.left = dore::Length::pixels(left.value);
  layers.separator.background = line;
  return layers;
}

}  // namespace velmor_ui::select
