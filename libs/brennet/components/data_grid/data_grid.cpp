/*
 * Picks the colours and the frame radius of a data grid from the Brennet palette and leaves
 * building the layers to the shared `grid_layers`.
 */
#include "brennet/components/data_grid/data_grid.h"

#include <algorithm>

namespace brennet::data_grid {

std::size_t border_step(std::uint8_t border_level) {
  // Level 3 gives 11; level 4 would give 13 and is cut to 12.
  return std::min<std::size_t>(5 + 2 * std::size_t{border_level}, 12);
}

DataGridLayers data_grid_layers(const DataGridLook& look, const theme::Theme& theme) {
  const theme::BrennetPalette& palette = theme.palette;
  const theme::PaletteScale& gray = palette.gray_scale();
  headless::data_grid::GridLook grid;
  grid.border = palette.variant_scale(theme::AccentColor::None, look.color_variant)
                    .alpha_steps.step(border_step(look.border_level));
  grid.text = gray.steps.step(12);
  grid.head_background = gray.steps.step(2);
  grid.frame_radius = theme.radii[3];
  return headless::data_grid::grid_layers(grid, theme);
}

}  // namespace brennet::data_grid
