// Resizing a data grid's column by the handle at the right of its head cell: the width follows the
// pointer from where it was pressed, within the grid's limits, and a drag past the grid's left
// edge scrolls the columns that scroll one pixel per move.
#pragma once

#include <optional>

#include "dore/div/div.h"
#include "dore/entity/entity.h"
#include "headless/components/data_grid/column.h"

namespace headless::data_grid {

class DataGridRenderer;

// The value of the framework's drag while a column is resized: the grid and the column as it was
// when the drag began.
struct ColumnResizeDrag {
  dore::EntityId grid;
  ColumnRenderer column;
};

// The column's width with the pointer at `x`: its width at the press plus the pointer's travel
// since, whole pixels, within [min, max]. min above max stops the program.
float resized_width(float width_at_press, float press_x, float x, float min, float max);

// The horizontal scroll offset after a move to `x`: one pixel towards the start when the pointer is
// left of the grid and the column's right edge is within 20 px of the grid's left edge.
float auto_scrolled_x(float offset_x, float x, dore::Bounds<dore::Pixels> grid, dore::Bounds<dore::Pixels> column);

// The handle of a resizable column's head cell, dragging a ColumnResizeDrag of `column`.
dore::Div column_resize_handle(const dore::WeakEntity<DataGridRenderer>& grid, const ColumnRenderer& column);

// Applies a move of the pointer to `x` during a column resize of `grid`.
void column_resize_move(const dore::Entity<DataGridRenderer>& grid, const ColumnResizeDrag& drag, float x,
                        dore::App& app);

}  // namespace headless::data_grid
