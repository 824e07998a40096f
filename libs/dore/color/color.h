// The framework's colour values: `Hsla` (what styles and primitives store) and `Rgba` (what
// channel arithmetic works in), their conversions, and the alpha adjustment, interpolation and
// blending that painting and style animation use.
//
// Plain copyable values. Hue is a fraction of a full turn (0 to 1). Equality compares the four
// components under the total order of floats, so -0 differs from 0 and equal NaNs are equal.
#pragma once

#include <fmt/format.h>

#include "dore/geometry/units.h"

namespace dore {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;

  friend constexpr bool operator==(const Rgba& x, const Rgba& y) {
    return total_cmp(x.r, y.r) == 0 && total_cmp(x.g, y.g) == 0 && total_cmp(x.b, y.b) == 0 && total_cmp(x.a, y.a) == 0;
  }
};

struct Hsla {
  float h = 0, s = 0, l = 0, a = 0;

  static constexpr Hsla transparent_black() { return {0, 0, 0, 0}; }
  static constexpr Hsla black() { return {0, 0, 0, 1}; }
  static constexpr Hsla white() { return {0, 0, 1, 1}; }

  // Moves alpha toward 1 (factor above 0) or toward 0 (factor 0 or below) by |factor|, at
  // most 1. Painting passes opacity - 1, which makes alpha opacity × alpha.
  constexpr Hsla adjust_alpha(float factor) const {
    Hsla result = *this;
    if (factor > 0) {
      result.a = a + (factor < 1 ? factor : 1) * (1 - a);
    } else {
      result.a = ((factor > -1 ? factor : -1) + 1) * a;
    }
    return result;
  }
  // The same move on lightness: toward white above 0, toward black at 0 or below.
  constexpr Hsla adjust_lightness(float factor) const {
    Hsla result = *this;
    if (factor > 0) {
      result.l = (factor < 1 ? factor : 1) * (1 - l) + l;
    } else {
      result.l = ((factor > -1 ? factor : -1) + 1) * l;
    }
    return result;
  }
  // Alpha multiplied by an element opacity already clamped to 0..1.
  constexpr Hsla with_opacity(float opacity) const { return adjust_alpha(opacity - 1); }

  // From `from` (t = 0) to `to` (t = 1), channel by channel in RGBA, alpha included.
  static Hsla mix(const Hsla& from, const Hsla& to, float t);

  friend constexpr bool operator==(const Hsla& x, const Hsla& y) {
    return total_cmp(x.h, y.h) == 0 && total_cmp(x.s, y.s) == 0 && total_cmp(x.l, y.l) == 0 && total_cmp(x.a, y.a) == 0;
  }
};

Hsla rgba_to_hsla(const Rgba& color);
Rgba hsla_to_rgba(const Hsla& color);
// `over` painted on `base` by the alpha of `over`; the result keeps the alpha of `base`.
Hsla hsla_blend(const Hsla& base, const Hsla& over);

}  // namespace dore

template <>
struct fmt::formatter<dore::Hsla> : fmt::formatter<std::string_view> {
  auto format(const dore::Hsla& c, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "Hsla {{ h: {}, s: {}, l: {}, a: {} }}", c.h, c.s, c.l, c.a);
  }
};
