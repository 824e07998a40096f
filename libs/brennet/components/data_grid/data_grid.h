// The Brennet data grid: gives an unstyled data grid its frame, head row, head cells, body rows and
// body cells from the Theme's Brennet palette, and lays the unstyled grid out in its place. Lines
// are drawn in one border colour, an alpha step of the colour variant's scale that a border level
// darkens; text and the head row's fill come from the gray scale. Columns, rows, resizing and
// scrolling are the unstyled grid's; this element keeps no state and builds the layers anew every
// frame, so a change of mode or scaling shows at the next frame.
#pragma once

#include <cstdint>
#include <string_view>

#include "headless/components/data_grid/data_grid.h"
#include "headless/components/xhelper/component.h"
#include "theme/theme/theme.h"

namespace brennet::data_grid {

// What the Brennet set reads besides the unstyled grid's settings.
struct DataGridLook {
  theme::ColorVariant color_variant = theme::ColorVariant::Muted;
  // Each level darkens the lines by two alpha steps: 0 draws a5, 1 a7, 2 a9; 4 and above a12.
  std::uint8_t border_level = 0;
};

// The five layers, in the order the unstyled grid applies them.
struct DataGridLayers {
  dore::StyleRefinement frame;
  dore::StyleRefinement head_row;
  dore::StyleRefinement head_cell;
  dore::StyleRefinement body_row;
  dore::StyleRefinement body_cell;
};

// The alpha step of the lines for a border level: 5 + 2 × level, at most 12.
std::size_t border_step(std::uint8_t border_level);

DataGridLayers data_grid_layers(const DataGridLook& look, const theme::Theme& theme);

// The grid with one step appended to each of its five lists.
headless::data_grid::DataGrid render(headless::data_grid::DataGrid grid, const DataGridLook& look,
                                     const theme::Theme& theme);

class DataGrid : public headless::Component<DataGrid> {
 public:
  static constexpr std::string_view kTypeName = "brennet::components::data_grid::data_grid::data_grid::DataGrid";

  explicit DataGrid(headless::data_grid::DataGrid grid) : grid_(std::move(grid)) {}

  DataGrid&& color_variant(theme::ColorVariant variant) && {
    look_.color_variant = variant;
    return std::move(*this);
  }
  DataGrid&& border_level(std::uint8_t level) && {
    look_.border_level = level;
    return std::move(*this);
  }

  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  headless::data_grid::DataGrid grid_;
  DataGridLook look_;
};

}  // namespace brennet::data_grid
