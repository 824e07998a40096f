// The Velmor UI data grid: gives an unstyled data grid its frame, head row, head cells, body rows
// and body cells from the Theme's active colour theme (the dark one in Dark mode), and lays the
// unstyled grid out in its place. Lines take the colour theme's border colour, text its foreground,
// the head row the muted scale's step 3; the frame's corners follow the grid's radius setting.
// Columns, rows, resizing and scrolling are the unstyled grid's; this element keeps no state.
#pragma once

#include <string_view>

#include "headless/components/data_grid/data_grid.h"
#include "headless/components/xhelper/component.h"
#include "theme/theme/theme.h"

namespace velmor_ui::data_grid {

// What the Velmor UI set reads besides the unstyled grid's settings.
struct DataGridLook {
  theme::Radius radius = theme::Radius::of(theme::RadiusKind::Theme);
};

struct DataGridLayers {
  dore::StyleRefinement frame;
  dore::StyleRefinement head_row;
  dore::StyleRefinement head_cell;
  dore::StyleRefinement body_row;
  dore::StyleRefinement body_cell;
};

DataGridLayers data_grid_layers(const DataGridLook& look, const theme::Theme& theme);

// The grid with one step appended to each of its five lists.
headless::data_grid::DataGrid render(headless::data_grid::DataGrid grid, const DataGridLook& look,
                                     const theme::Theme& theme);

class DataGrid : public headless::Component<DataGrid> {
 public:
  static constexpr std::string_view kTypeName = "velmor_ui::components::data_grid::data_grid::data_grid::DataGrid";

  explicit DataGrid(headless::data_grid::DataGrid grid) : grid_(std::move(grid)) {}

  DataGrid&& radius(theme::Radius radius) && {
    look_.radius = radius;
    return std::move(*this);
  }

  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  headless::data_grid::DataGrid grid_;
  DataGridLook look_;
};

}  // namespace velmor_ui::data_grid
