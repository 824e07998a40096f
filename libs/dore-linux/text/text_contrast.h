// TextContrastParams: the gamma and contrast corrections applied to glyph coverage when it is
// drawn, the same for the whole process. The renderer copies them into every frame; the atlas
// keeps raw coverage. The desktop has no system setting for them, so the usual defaults apply:
// gamma 1.8, grayscale contrast 1.0, subpixel contrast 0.5.
#pragma once

#include <array>

namespace dore_linux {

struct TextContrastParams {
  std::array<float, 4> gamma_ratios{};
  float grayscale_enhanced_contrast = 0;
  float enhanced_contrast = 0;
};

// The correction ratios for a display gamma, taken from the row of the nearest tenth in 1.0..2.2.
std::array<float, 4> gamma_ratios_for(float gamma);

// Computed on first use.
const TextContrastParams& text_contrast_params();

}  // namespace dore_linux
