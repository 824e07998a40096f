// DataGrid: the application's data grid. It holds the unstyled grid's description and, each time
// it is laid out, hands it to the Velmor UI grid while the Theme's variant is Velmor UI and to the
// Brennet grid otherwise. Unless the host gives its own, the grid's renderer (column widths,
// scroll positions, focus) is kept in this element's scope under the grid's id, so a switch of the
// styled set keeps them.
//
//   DataGrid(std::move(grid).base(div().id("PromptGrid")).columns(...).row_count(...))
#pragma once

#include <string_view>

#include "headless/components/data_grid/data_grid.h"
#include "headless/components/xhelper/record_component.h"

namespace vantrel_ui::data_grid {

class DataGrid : public headless::RecordComponent<DataGrid, headless::data_grid::DataGrid> {
 public:
  static constexpr std::string_view kTypeName = "vantrel_ui::components::data_grid::data_grid::DataGrid";
  using RecordComponent::RecordComponent;

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

}  // namespace vantrel_ui::data_grid
