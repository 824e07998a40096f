// The box of the styled text fields and text areas, the same in both sets but for the height of
// the smallest field and the corners, which each set gives.
#pragma once

#include <array>
#include <cstdint>

#include "dore/geometry/units.h"
#include "dore/style/style.h"

namespace headless::presets {

// Full width and height. A field: flex with items centred, `height` as its minimum and maximum
// height, left and right padding of spacing step 2 (sizes 0 and 1) or 3 (sizes 2 and 3). An area:
// relative, padded by size (vertical, horizontal): 0 and 1: s1 and 1.5 s1; 2: 1.5 s1 and s2; 3: s2
// and s3. `spacing` holds at least steps 1 to 3 (4, 8, 12 at scaling 1).
dore::StyleRefinement input_box(bool multiline, std::uint8_t size, dore::Pixels field_height,
                                const std::array<dore::Pixels, 9>& spacing);

}  // namespace headless::presets
