// The two element builders that give a rich text's tables their shape: a row is a flex row, and a
// cell takes an equal share of its row's width with its column's text alignment.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "dore/div/div.h"
#include "headless/components/rich_text/rich_text_markup/rich_text_markup.h"

namespace headless::rich_text {

// A flex row of `children`, refined by `style`.
dore::Div rich_text_table_row(const dore::StyleRefinement& style, std::vector<dore::AnyElement> children);

// A cell 1/`column_count` of its row wide that breaks long words, aligned as its column says (left
// for None and Left; unset when the column has no alignment entry), refined by `style`.
dore::Div rich_text_table_cell(const dore::StyleRefinement& style, std::vector<dore::AnyElement> children,
                               std::size_t column_count, std::optional<ColumnAlignment> alignment);

}  // namespace headless::rich_text
