// Twelve-step colour scales computed from one colour, for the colour themes that give single
// colours. A lightness ramp runs from white through the colour (placed by its OKLab lightness)
// to black; each step is the point of the ramp whose signed contrast against the mode's
// background reaches a fixed target ratio (a halving search over 3000 positions). The alpha form
// of a step is the most transparent colour that looks the same over that background.
//
// Pure functions (debug logging aside, under "theme::compute_color_scale_from_leonardo");
// nothing is cached.
#pragma once

#include <array>
#include <vector>

#include "color/color_scale/color_scale.h"
#include "dore/color/color.h"
#include "theme/theme/theme_enums.h"

namespace theme {

// Target contrast ratios of steps 1 to 12, the same for both modes.
inline constexpr std::array<float, 12> kTargetContrastRatios = {1.04f, 1.07f, 1.14f, 1.28f, 1.55f, 2.1f,
                                                                3.1f,  4.1f,  5.0f,  6.5f,  8.5f,  16.0f};

// Dark: (0.067, 0.067, 0.067, 1); Light: white.
dore::Rgba scale_background(ThemeMode mode);

// 0.2126 R + 0.7152 G + 0.0722 B of the linearised channels.
float relative_luminance(float r, float g, float b);
// Positive on the side of the background the scale goes toward (darker than a light background,
// lighter than a dark one), negative on the other; `base_v` below 0.5 is the dark convention.
float contrast_ratio(const dore::Rgba& color, const dore::Rgba& background, float base_v);
// The OKLab lightness of a colour.
float oklab_lightness(const dore::Rgba& color);

struct ColorRamp {
  std::vector<float> positions;    // ascending
  std::vector<dore::Rgba> colors;  // one per position
  float length = 3000;

  // White at 0, the colour at 3000 × (1 - L), black at 3000.
  static ColorRamp through(const dore::Rgba& color);
  // The colour at a position (clamped to 0..length), interpolated in sRGB; alpha is 1.
  dore::Rgba at(float position) const;
};

// The 12 solid steps, each opaque.
color::ScaleSteps compute_color_scale_from_leonardo(const dore::Hsla& color, ThemeMode mode);
// The 12 alpha steps of the same scale over the mode's background.
color::ScaleSteps compute_alpha_scale_from_leonardo(const dore::Hsla& color, ThemeMode mode);
// The alpha steps of given solid steps: each the most transparent colour that, painted over the
// mode's background, gives the solid step back (within the clamps).
color::ScaleSteps alpha_scale_over_background(const color::ScaleSteps& solid, ThemeMode mode);

}  // namespace theme
