// What the styled data grids share: the five style layers that give an unstyled grid its frame,
// head row, head cells, body rows and body cells, built from the few colours and the corner a
// styled set picks (`GridLook`) and the Theme's sizes; and `StyledDataGrid`, the element of a set
// that appends its layers to the grid every frame and lays the grid out in its place.
#pragma once

#include <string_view>
#include <utility>

#include "dore/color/color.h"
#include "dore/style/style.h"
#include "headless/components/data_grid/data_grid.h"
#include "headless/components/xhelper/component.h"
#include "theme/theme/theme.h"

namespace headless::data_grid {

// A set's look of a grid: one colour for every line, one for the text, the head row's fill and
// the frame's corner radius.
struct GridLook {
  dore::Hsla border;
  dore::Hsla text;
  dore::Hsla head_background;
  dore::Pixels frame_radius;
};

// The five layers, in the order the unstyled grid applies them.
struct DataGridLayers {
  dore::StyleRefinement frame;
  dore::StyleRefinement head_row;
  dore::StyleRefinement head_cell;
  dore::StyleRefinement body_row;
  dore::StyleRefinement body_cell;
};

// A 1 px frame; a head row in semibold text of font size step 2 over its fill; head cells padded
// by spacing step 2 on every side, body cells on the left and right; a line under every row and
// right of every cell.
DataGridLayers grid_layers(const GridLook& look, const theme::Theme& theme);

// The grid with one step appended to each of its five lists.
DataGrid with_layers(DataGrid grid, DataGridLayers layers);

// A styled set's grid element. `Look`, the set's settings of a grid, provides `static constexpr
// std::string_view kTypeName`, and the set's namespace `DataGridLayers data_grid_layers(const
// Look&, const theme::Theme&)`.
template <typename Look>
class StyledDataGrid : public Component<StyledDataGrid<Look>> {
 public:
  static constexpr std::string_view kTypeName = Look::kTypeName;

  explicit StyledDataGrid(DataGrid grid, Look look = {}) : grid_(std::move(grid)), look_(std::move(look)) {}

  dore::AnyElement render(dore::Window&, dore::App& app) {
    return dore::into_any_element(with_layers(std::move(grid_), data_grid_layers(look_, theme::Theme::global(app))));
  }

 private:
  DataGrid grid_;
  Look look_;
};

}  // namespace headless::data_grid
