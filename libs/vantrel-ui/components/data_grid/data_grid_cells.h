// The cells the application's grids show, drawn into the base cell the grid hands its
// `render_cell` (which carries the styled set's padding and lines): the index cell numbers a row,
// a text cell shows the first line of its text. Both keep their text on one line and cut what
// does not fit the column with "…", so a long value never runs into the next column.
//
//   .render_cell([](dore::Div cell, std::size_t row, const ColumnRenderer&, dore::Window&, dore::App&) {
//     return vantrel_ui::data_grid::text_cell(std::move(cell), names[row]);
//   })
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "dore/div/div.h"

namespace vantrel_ui::data_grid {

// What a text cell shows: the text up to its first line break, and "…" when more lines follow.
std::string cell_text(std::string_view text);

// The base cell showing `number`.
dore::Div index_cell(dore::Div base, std::size_t number);
// The base cell showing `cell_text(text)`.
dore::Div text_cell(dore::Div base, std::string_view text);

}  // namespace vantrel_ui::data_grid
