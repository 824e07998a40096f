// The Velmor UI data grid: gives an unstyled data grid the shared grid layers (grid_look.h) in the
// Theme's active colour theme (the dark one in Dark mode): lines take the colour theme's border
// colour, text its foreground, the head row the muted scale's step 3; the frame's corners follow
// the grid's radius setting. This element keeps no state.
#pragma once

#include <string_view>

#include "headless/components/data_grid/grid_look.h"
#include "theme/theme/theme.h"

namespace velmor_ui::data_grid {

using headless::data_grid::DataGridLayers;

// What the Velmor UI set reads besides the unstyled grid's settings.
struct DataGridLook {
  static constexpr std::string_view kTypeName = "velmor_ui::components::data_grid::data_grid::data_grid::DataGrid";
  theme::Radius radius = theme::Radius::of(theme::RadiusKind::Theme);
};

DataGridLayers data_grid_layers(const DataGridLook& look, const theme::Theme& theme);

// DataGrid(grid) or DataGrid(grid, {Radius::of(RadiusKind::Large)}).
using DataGrid = headless::data_grid::StyledDataGrid<DataGridLook>;

}  // namespace velmor_ui::data_grid
