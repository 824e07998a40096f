#include "velmor-ui/components/data_grid/data_grid.h"

#include "headless/components/presets/corner_radius.h"

namespace velmor_ui::data_grid {

DataGridLayers data_grid_layers(const DataGridLook& look, const theme::Theme& theme) {
  const theme::VelmorUIPolychromy& colors = theme.color_theme();
  float factor = theme::Theme::radius_factor(theme.radius.kind, theme::ThemeVariant::VelmorUI, look.radius.kind);
  headless::data_grid::GridLook grid;
  grid.border = colors.border;
  grid.text = colors.foreground;
  grid.head_background = colors.muted_scale.solid.step(3);
  // Full would be infinitely round; the largest finite radius draws as round as the box allows.
  grid.frame_radius = headless::presets::bounded_radius(factor, theme.radii[5], std::nullopt);
  return headless::data_grid::grid_layers(grid, theme);
}

}  // namespace velmor_ui::data_grid
