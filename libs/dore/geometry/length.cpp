/*
 * Adds and interpolates style lengths: the Length overload unwraps to RelativeLength and that one
 * to FixedLength, where the arithmetic happens, and each layer returns `from` when its case can't
 * be blended.
 */
#include "dore/geometry/length.h"

#include <cmath>
#include <limits>

namespace dore {

std::optional<FixedLength> add_lengths(std::optional<FixedLength> a, std::optional<FixedLength> b) {
  if (!a || !b || a->kind != b->kind) return std::nullopt;
  return FixedLength{a->kind, a->value + b->value};
}

FixedLength lerp_length(const FixedLength& from, const FixedLength& to, float t) {
  float start = from.value;
  if (from.kind != to.kind) {
    // The start is restated in the target's unit first: 16 px towards 2 rem starts at 1 rem and is
    // 1.5 rem halfway.
    start = to.is_pixels() ? from.value * kInterpolationPixelsPerRem : from.value * (1.0f / kInterpolationPixelsPerRem);
  }
  return {to.kind, start + t * (to.value - start)};
}

RelativeLength lerp_length(const RelativeLength& from, const RelativeLength& to, float t) {
  if (from.is_fraction() || to.is_fraction()) return from;
  return RelativeLength::from(lerp_length(from.fixed, to.fixed, t));
}

Length lerp_length(const Length& from, const Length& to, float t) {
  if (from.is_auto || to.is_auto) return from;
  return Length::from(lerp_length(from.definite, to.definite, t));
}

}  // namespace dore

std::int32_t fmt::formatter<dore::RelativeLength>::percent_of(float fraction) {
  float percent = fraction * 100.0f;
  if (std::isnan(percent)) return 0;
  // Checked before the cast, since converting an out-of-range float to an integer is undefined
  // behaviour.
  if (percent >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (percent <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(percent);
}
