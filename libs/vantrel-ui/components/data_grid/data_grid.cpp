#include "vantrel-ui/components/data_grid/data_grid.h"

#include <utility>

#include "brennet/components/data_grid/data_grid.h"
#include "dore/stateful/listener_removal.h"
#include "headless/components/xhelper/keyed_renderer.h"
#include "theme/theme/theme.h"
#include "vantrel-ui/components/button/button.h"
#include "velmor-ui/components/data_grid/data_grid.h"

namespace vantrel_ui::data_grid {

using headless::data_grid::DataGridRenderer;

namespace {

// The renderer kept in this element's scope under the grid's id: keyed here rather than below the
// styled grid's own name, which differs between the sets.
dore::Entity<DataGridRenderer> kept_renderer(const headless::data_grid::DataGrid& grid, dore::Window& window,
                                             dore::App& app) {
  dore::ElementId own =
      grid.props.base ? dore::element_id_or_default(grid.props.base->interactivity) : dore::ElementId::integer(0);
  return headless::keyed_renderer<DataGridRenderer>(
      own, window, [&](const dore::UniqueElementId&) { return app.new_entity<DataGridRenderer>(DataGridRenderer{}); });
}

}  // namespace

dore::AnyElement DataGrid::render(dore::Window& window, dore::App& app) {
  headless::data_grid::DataGrid record = take_record();
  // Into a new value: the setter returns the record itself, and assigning that back to the record
  // would be a self-move, which empties the host's style lists.
  headless::data_grid::DataGrid grid =
      record.has_renderer() ? std::move(record) : std::move(record).renderer(kept_renderer(record, window, app));
  if (button::draws_velmor_ui(theme::Theme::global(app))) {
    return dore::into_any_element(velmor_ui::data_grid::DataGrid(std::move(grid)));
  }
  return dore::into_any_element(brennet::data_grid::DataGrid(std::move(grid)));
}

}  // namespace vantrel_ui::data_grid
