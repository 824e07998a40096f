// Float-to-integer conversions that saturate: negative values and NaN give 0 (or the lower
// limit), values past the type's range give its largest value.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace headless {

inline std::size_t saturating_index(float value) {
  if (!(value > 0.0f)) return 0;
  if (value >= static_cast<float>(std::numeric_limits<std::size_t>::max()))
    return std::numeric_limits<std::size_t>::max();
  return static_cast<std::size_t>(value);
}

inline std::int32_t saturating_i32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace headless
