// The six shadow levels of raised surfaces: level 1 (inset shadows only) to level 6 (the strongest
// lift), for Light and for Dark, filled from a gray alpha scale and the black alpha scale. Values
// are logical pixels and are not scaled. Each call builds new lists.
#pragma once

#include <array>
#include <vector>

#include "color/color_scale/color_scale.h"
#include "dore/style/background.h"

namespace theme {

// Levels 1 to 6 at indices 0 to 5.
using ShadowLevels = std::array<std::vector<dore::BoxShadow>, 6>;

ShadowLevels shadow_levels_light(const color::ScaleSteps& gray, const color::ScaleSteps& black);
ShadowLevels shadow_levels_dark(const color::ScaleSteps& gray, const color::ScaleSteps& black);
ShadowLevels shadow_levels(bool dark, const color::ScaleSteps& gray, const color::ScaleSteps& black);

}  // namespace theme
