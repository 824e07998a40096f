// Corner radii of the styled sets stay finite: a fully round corner is given as the largest
// float, and a factor of it times a radius step would be infinite. Where the box's shorter side
// is known a fully round corner becomes half of it, which is as round as a corner gets; any
// other radius is left as it is.
#pragma once

#include <optional>

#include "dore/geometry/units.h"

namespace headless::presets {

// `radius` made finite (infinity and NaN become the largest float; negatives 0); the largest
// float then becomes half of `shorter_side` when one is given.
dore::Pixels bounded_radius(float radius, std::optional<dore::Pixels> shorter_side = std::nullopt);
// factor × step, made finite and bounded the same way.
dore::Pixels bounded_radius(float factor, dore::Pixels step, std::optional<dore::Pixels> shorter_side);

}  // namespace headless::presets
