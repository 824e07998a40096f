/*
 * Converts colours between HSL and RGB and builds mixing and blending on top. Both `mix` and
 * `hsla_blend` go to RGBA, work channel by channel and convert back, so hue is not interpolated
 * directly.
 */
#include "dore/color/color.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dore {

Hsla rgba_to_hsla(const Rgba& color) {
  float max = std::max({color.r, color.g, color.b});
  float min = std::min({color.r, color.g, color.b});
  float delta = max - min;
  float l = (max + min) * 0.5f;
  float s = 0;
  // At lightness 0 or 1 the divisor below would be zero, so saturation stays 0.
  if (l != 0 && l != 1) {
    s = l < 0.5f ? delta / (2 * l) : delta / (2 - 2 * l);
    s = std::clamp(s, 0.0f, 1.0f);
  }
  float h = 0;
  if (delta != 0) {
    if (max == color.r) {
      float m = std::fmod((color.g - color.b) / delta, 6.0f);
      // fmod keeps the sign: red 1, green 0, blue 0.5 gives -0.5, which becomes 5.5 and a hue of
      // about 0.917.
      if (m < 0) m += 6;
      h = m / 6;
    } else if (max == color.g) {
      h = ((color.b - color.r) / delta + 2) / 6;
    } else {
      h = ((color.r - color.g) / delta + 4) / 6;
    }
  }
  return {h, s, l, color.a};
}

Rgba hsla_to_rgba(const Hsla& color) {
  float c = (1 - std::fabs(2 * color.l - 1)) * color.s;
  float x = c * (1 - std::fabs(std::fmod(6 * color.h, 2.0f) - 1));
  float m = color.l - c / 2;
  float sector_value = std::floor(6 * color.h);
  long sector = 0;
  // Casting NaN or a value out of range to an integer is undefined, so these cases are settled
  // before the cast.
  if (std::isnan(sector_value)) {
    sector = 0;
  } else if (sector_value >= static_cast<float>(std::numeric_limits<int>::max())) {
    sector = std::numeric_limits<int>::max();
  } else if (sector_value <= static_cast<float>(std::numeric_limits<int>::min())) {
    sector = std::numeric_limits<int>::min();
  } else {
    sector = static_cast<long>(sector_value);
  }
  float r, g, b;
  switch (sector) {
    case 0:
    // Hue 1 gives sector 6, the same red as hue 0.
    case 6: r = c + m, g = x + m, b = m; break;
    case 1: r = x + m, g = c + m, b = m; break;
    case 2: r = m, g = c + m, b = x + m; break;
    case 3: r = m, g = x + m, b = c + m; break;
    case 4: r = x + m, g = m, b = c + m; break;
    default: r = c + m, g = m, b = x + m; break;
  }
  return {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f), color.a};
}

Hsla Hsla::mix(const Hsla& from, const Hsla& to, float t) {
  Rgba a = hsla_to_rgba(from);
  Rgba b = hsla_to_rgba(to);
  return rgba_to_hsla({a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t});
}

Hsla hsla_blend(const Hsla& base, const Hsla& over) {
  // Both ends skip the round trip through RGBA and answer the colour unchanged.
  if (over.a >= 1) return over;
  if (over.a <= 0) return base;
  Rgba b = hsla_to_rgba(base);
  Rgba o = hsla_to_rgba(over);
  float w = over.a;
  return rgba_to_hsla({b.r * (1 - w) + o.r * w, b.g * (1 - w) + o.g * w, b.b * (1 - w) + o.b * w, base.a});
}

}  // namespace dore
