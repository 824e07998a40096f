/*
 * Derives a colour scale from one colour by searching a ramp from white through that colour to
 * black for positions with given contrast against the mode's background. A second pass turns the
 * solid steps into translucent ones that look the same over that background. Both passes take the
 * background from scale_background, and they must agree on it, or the translucent steps would no
 * longer match the solid ones.
 */
#include "theme/compute_color_scale/compute_color_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "color/hex/hex.h"
#include "xlog/log/log.h"

namespace theme {

namespace {

constexpr auto kTarget = "theme::compute_color_scale_from_leonardo";
constexpr float kEpsilon = std::numeric_limits<float>::epsilon();
constexpr int kMaxSearchSteps = 100;

float linearise_luminance(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float linearise_oklab(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// Zero counts as positive or negative by its sign bit, and NaN is passed through.
float signum(float x) {
  if (std::isnan(x)) return x;
  return std::signbit(x) ? -1.0f : 1.0f;
}

// One channel is enough because both backgrounds are neutral, with red, green and blue equal.
float base_v_of(const dore::Rgba& background) { return background.r; }

}  // namespace

dore::Rgba scale_background(ThemeMode mode) {
  return mode == ThemeMode::Dark ? dore::Rgba{0.067f, 0.067f, 0.067f, 1} : dore::Rgba{1, 1, 1, 1};
}

float relative_luminance(float r, float g, float b) {
  return 0.2126f * linearise_luminance(r) + 0.7152f * linearise_luminance(g) + 0.0722f * linearise_luminance(b);
}

// The sign tells the side: positive means lighter than a dark background or darker than a light
// one. Black on white gives 1.05 / 0.05 = 21, white on the dark background about 18.9, and black
// on it about -1.1. The added 0.05 keeps both divisors above zero for black.
float contrast_ratio(const dore::Rgba& color, const dore::Rgba& background, float base_v) {
  float lc = relative_luminance(color.r, color.g, color.b) + 0.05f;
  float lb = relative_luminance(background.r, background.g, background.b) + 0.05f;
  float cr1 = lc / lb;
  float cr2 = lb / lc;
  if (base_v < 0.5f) return cr1 >= 1 ? cr1 : -cr2;
  if (cr1 < 1) return cr2;
  return std::fabs(cr1 - 1) < kEpsilon ? cr1 : -cr1;
}

// Each row of weights sums to about 1, so white gives 1 and black 0.
float oklab_lightness(const dore::Rgba& color) {
  float r = linearise_oklab(color.r), g = linearise_oklab(color.g), b = linearise_oklab(color.b);
  constexpr float third = 1.0f / 3.0f;
  float l = std::pow(0.4122215f * r + 0.5363325f * g + 0.0514460f * b, third);
  float m = std::pow(0.2119035f * r + 0.6806995f * g + 0.1073970f * b, third);
  float s = std::pow(0.0883025f * r + 0.2817189f * g + 0.6299787f * b, third);
  return 0.2104543f * l + 0.7936178f * m - 0.0040720f * s;
}

ColorRamp ColorRamp::through(const dore::Rgba& color) {
  ColorRamp ramp;
  // Places the colour by its lightness: at 0.6 it sits at 0.4 of the length, nearer to the white
  // end.
  float key = ramp.length - ramp.length * oklab_lightness(color);
  ramp.positions = {0, key, ramp.length};
  ramp.colors = {dore::Rgba{1, 1, 1, 1}, color, dore::Rgba{0, 0, 0, 1}};
  return ramp;
}

dore::Rgba ColorRamp::at(float position) const {
  float x = std::clamp(position, 0.0f, length);
  std::size_t i = 0;
  // Picks the last segment starting at or before x. The final position is not tried as a start, so
  // x at the full length stays in the last segment with t = 1.
  for (std::size_t k = 0; k + 1 < positions.size(); ++k)
    if (positions[k] <= x) i = k;
  i = std::min(i, colors.size() - 2);
  float span = positions[i + 1] - positions[i];
  // A white or black input puts the key on an end of the ramp and leaves a segment without length,
  // which must not be divided by.
  float t = std::fabs(span) < kEpsilon ? 0.0f : std::clamp((x - positions[i]) / span, 0.0f, 1.0f);
  const dore::Rgba& a = colors[i];
  const dore::Rgba& b = colors[i + 1];
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

color::ScaleSteps compute_color_scale_from_leonardo(const dore::Hsla& color, ThemeMode mode) {
  XLOG_DEBUG(kTarget, "input_color={}", color);
  XLOG_DEBUG(kTarget, "theme_mode={}", mode);
  dore::Rgba background = scale_background(mode);
  float base_v = base_v_of(background);
  XLOG_DEBUG(kTarget, "bg_rgba={}", color::fmt_debug(background));
  XLOG_DEBUG(kTarget, "base_v={}", base_v);

  ColorRamp ramp = ColorRamp::through(dore::hsla_to_rgba(color));
  auto contrast_at = [&](float position) { return contrast_ratio(ramp.at(position), background, base_v); };
  float first = contrast_at(0);
  float last = contrast_at(ramp.length);
  // Contrast rises towards black on the light background and towards white on the dark one, so dir
  // tells which way along the ramp raises it.
  float dir = first < last ? 1.0f : -1.0f;

  color::ScaleSteps steps;
  for (std::size_t n = 0; n < kTargetContrastRatios.size(); ++n) {
    float ratio = kTargetContrastRatios[n];
    // Aims 0.005 beyond the target, so the tolerance of 0.01 accepts at most 0.005 short of a
    // positive ratio.
    float wanted = ratio + 0.005f * signum(ratio);
    float step = ramp.length / 2;
    float dot = ramp.length / 2;
    float value = contrast_at(dot);
    // Bisection from the middle: the first move is a quarter of the length, the next an eighth. A
    // target beyond the ramp's range drifts to an end, and the step limit then stops the loop.
    for (int i = 0; i < kMaxSearchSteps && std::fabs(value - wanted) > 0.01f; ++i) {
      step /= 2;
      dot = value < wanted ? dot + step * dir : dot - step * dir;
      dot = std::clamp(dot, 0.0f, ramp.length);
      value = contrast_at(dot);
    }
    XLOG_DEBUG(kTarget, "target_ratio={}", ratio);
    XLOG_DEBUG(kTarget, "achieved_contrast={}", value);
    XLOG_DEBUG(kTarget, "scale_position={}", dot);
    steps.colors[n] = dore::rgba_to_hsla(ramp.at(dot));
    XLOG_DEBUG(kTarget, "ratio={}", ratio);
    XLOG_DEBUG(kTarget, "hsla={}", steps.colors[n]);
  }
  return steps;
}

color::ScaleSteps compute_alpha_scale_from_leonardo(const dore::Hsla& color, ThemeMode mode) {
  XLOG_DEBUG(kTarget, "input_color={}", color);
  XLOG_DEBUG(kTarget, "theme_mode={}", mode);
  return alpha_scale_over_background(compute_color_scale_from_leonardo(color, mode), mode);
}

color::ScaleSteps alpha_scale_over_background(const color::ScaleSteps& solid, ThemeMode mode) {
  dore::Rgba bg = scale_background(mode);
  XLOG_DEBUG(kTarget, "background={}", color::fmt_debug(bg));

  color::ScaleSteps steps;
  for (std::size_t n = 0; n < steps.colors.size(); ++n) {
    dore::Rgba c = dore::hsla_to_rgba(solid.colors[n]);
    const float channels[3] = {c.r, c.g, c.b};
    const float under[3] = {bg.r, bg.g, bg.b};
    float a = 0;
    // Picks the smallest alpha that can still reach the colour. Over the dark background a channel
    // of 0.5335 needs (0.5335 - 0.067) / 0.933 = 0.5, and the neediest channel decides.
    if (bg.r < 0.5f) {
      for (int k = 0; k < 3; ++k) {
        float room = 1 - under[k];
        float ak = room < kEpsilon ? 0.0f : std::clamp((channels[k] - under[k]) / room, 0.0f, 1.0f);
        a = std::max(a, ak);
      }
    } else {
      // With white underneath, the overlay can only darken, so the darkest channel sets alpha.
      a = std::max({1 - c.r, 1 - c.g, 1 - c.b});
    }
    a = std::clamp(a, 0.0f, 1.0f);
    XLOG_DEBUG(kTarget, "alpha={}", a);
    dore::Rgba result{0, 0, 0, 0};
    // A step equal to the background stays fully transparent, which also avoids dividing by zero.
    if (a >= kEpsilon) {
      // Solves channel = x * a + under * (1 - a) for x. Over white, (1, 0.5, 0.5) has a = 0.5 and
      // becomes (1, 0, 0).
      auto unblend = [&](int k) { return std::clamp((channels[k] - under[k] * (1 - a)) / a, 0.0f, 1.0f); };
      result = {unblend(0), unblend(1), unblend(2), a};
    }
    steps.colors[n] = dore::rgba_to_hsla(result);
    XLOG_DEBUG(kTarget, "step_ix={}", n + 1);
    XLOG_DEBUG(kTarget, "rgba={}", color::fmt_debug(c));
    XLOG_DEBUG(kTarget, "rgba_alpha={}", color::fmt_debug(result));
    XLOG_DEBUG(kTarget, "hsla={}", steps.colors[n]);
  }
  return steps;
}

}  // namespace theme
