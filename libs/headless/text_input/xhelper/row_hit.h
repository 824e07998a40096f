// Which text position a point on a laid-out line is nearest to: the row (visual line) whose
// vertical extent holds the point (the last one below them), then the character boundary of that
// row nearest to the point's x, once the row's alignment offset is taken off.
#pragma once

#include "dore/text/text_position.h"

namespace headless::text_input {

// Offsets are relative to the line; `at_wrapped_line_start` is set for the first byte of a row
// other than the line's first. Answers 0 for a line without rows.
dore::LineBoxHit hit_row(const dore::LineBoxState& state, dore::Point<dore::Pixels> point, dore::Pixels available_width,
                         dore::TextAlign align);

}  // namespace headless::text_input
