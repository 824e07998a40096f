// Tab through every row of a data grid, drawn or not. The grid builds only the rows in view, so
// their controls alone are in the window's tab order; two stand-in tab stops, one before the
// drawn rows and one after them, keep the rows above and below in it. Tab from the last drawn
// row's last control scrolls the next row into view and focuses its first control once it is
// drawn; Shift-Tab from the first drawn row's first control does the same with the row above
// and its last control. Entering the grid from outside lands on a stand-in, which goes on to the
// first row's first control (Tab) or the last row's last control (Shift-Tab). Past the first or
// the last row, the keys leave the grid as they would any other control.
#pragma once

#include <cstddef>

#include "dore/div/div.h"
#include "dore/focus/focus_handle.h"

namespace headless::data_grid {

class DataGridRenderer;

// The stand-in tab stop for the rows on one side of the drawn ones: an empty element tracking
// `handle`.
dore::AnyElement rows_stand_in(const dore::FocusHandle& handle);

// The drawn row `row` tracks its own handle (no tab stop), through which its controls are found.
dore::Div track_row_focus(dore::Div row, std::size_t index, const dore::Entity<DataGridRenderer>& grid, dore::App& app);

// At the grid's render: a focus that came onto a stand-in from outside the grid goes on to the
// first or the last row; rows' handles no longer drawn are dropped.
void follow_stand_in_focus(DataGridRenderer& grid, const dore::WeakEntity<DataGridRenderer>& weak,
                           std::size_t row_count, dore::Window& window);

// Tab (forward) or Shift-Tab pressed while the focus is inside the grid.
void tab_in_grid(const dore::WeakEntity<DataGridRenderer>& weak, bool forward, dore::Window& window, dore::App& app);

}  // namespace headless::data_grid
