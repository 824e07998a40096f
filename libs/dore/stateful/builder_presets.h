// Ready-made builder steps on a Div: the centred flex row and column, refinement from an optional
// style, the text ellipsis, optional children, and a Div over a given interactivity block. Each
// takes the Div by value and returns it; of two steps that set one field, the later one wins.
#pragma once

#include <optional>
#include <utility>

#include "dore/div/div.h"

namespace dore {

Div styled_flex_row_preset(Div div);
Div styled_flex_column_preset(Div div);
// Overwrites every field the refinement sets; no refinement, no change.
Div refine_style(Div div, const std::optional<StyleRefinement>& refinement);
// Truncates overflowing text with "…".
Div text_ellipsis(Div div);
Div extend_children_one(Div div, std::optional<AnyElement> child);
Div div_from_interactivity(Interactivity interactivity);

}  // namespace dore
