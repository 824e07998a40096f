/*
 * Forces a radius into the range from 0 to the largest float, then trades that largest value for
 * half a known side.
 */
#include "headless/components/presets/corner_radius.h"

#include <cmath>
#include <algorithm>
#include <limits>

namespace headless::presets {

dore::Pixels bounded_radius(float radius, std::optional<dore::Pixels> shorter_side) {
  constexpr float kLargest = std::numeric_limits<float>::max();
  if (std::isnan(radius) || radius > kLargest) radius = kLargest;
  if (radius < 0) radius = 0;
  if (shorter_side && radius == kLargest) radius = std::max(shorter_side->value * 0.5f, 0.0f);
  return dore::px(radius);
}

dore::Pixels bounded_radius(float factor, dore::Pixels step, std::optional<dore::Pixels> shorter_side) {
  // An overflowing product arrives as infinity and is bounded there.
  return bounded_radius(factor * step.value, shorter_side);
}

}  // namespace headless::presets
