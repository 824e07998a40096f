// The Brennet data grid: gives an unstyled data grid the shared grid layers (grid_look.h) in the
// Theme's Brennet palette. Lines are drawn in one border colour, an alpha step of the colour
// variant's scale that a border level darkens; text and the head row's fill come from the gray
// scale. This element keeps no state and builds the layers anew every frame, so a change of mode
// or scaling shows at the next frame.
#pragma once

#include <cstdint>
#include <string_view>

#include "headless/components/data_grid/grid_look.h"
#include "theme/theme/theme.h"

namespace brennet::data_grid {

using headless::data_grid::DataGridLayers;

// What the Brennet set reads besides the unstyled grid's settings.
struct DataGridLook {
  static constexpr std::string_view kTypeName = "brennet::components::data_grid::data_grid::data_grid::DataGrid";
  theme::ColorVariant color_variant = theme::ColorVariant::Muted;
  // Each level darkens the lines by two alpha steps: 0 draws a5, 1 a7, 2 a9; 4 and above a12.
  std::uint8_t border_level = 0;
};

// The alpha step of the lines for a border level: 5 + 2 × level, at most 12.
std::size_t border_step(std::uint8_t border_level);

DataGridLayers data_grid_layers(const DataGridLook& look, const theme::Theme& theme);

// DataGrid(grid) or DataGrid(grid, {ColorVariant::Primary, 1}).
using DataGrid = headless::data_grid::StyledDataGrid<DataGridLook>;

}  // namespace brennet::data_grid
