#include "dore/geometry/units.h"

#include <cmath>
#include <limits>

namespace dore {

std::int32_t round_to_i32_saturating(float value) {
  if (std::isnan(value)) return 0;
  float rounded = std::round(value);
  // 2^31 is exact in a float; every float below it converts without overflow.
  if (rounded >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (rounded <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(rounded);
}

}  // namespace dore
