// The blocks a rich text shows its math in, the same in both styled sets but for where a display
// formula sits in its line: the typeset formula, or its source between its delimiters when it
// cannot be typeset (math_source.h).
#pragma once

#include "dore/app/app.h"
#include "dore/div/div.h"
#include "dore/shared_string/shared_string.h"

namespace headless::rich_text {

// A set's look of display math.
struct DisplayMathLook {
  // Centred in its line; otherwise at its start.
  bool centred = false;
};

// Display math: the formula with 1 rem above and below.
dore::Div display_math_block(dore::SharedString math, const DisplayMathLook& look, dore::App& app);
// Inline math: the formula alone.
dore::Div inline_math_block(dore::SharedString math, dore::App& app);

}  // namespace headless::rich_text
