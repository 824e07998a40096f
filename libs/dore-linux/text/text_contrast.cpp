/*
 * Turns a display gamma into four shader-ready ratios by picking a table row and scaling it, and
 * keeps one process-wide set of parameters built from the default gamma and contrasts.
 */
#include "dore-linux/text/text_contrast.h"

#include <algorithm>
#include <cmath>

namespace dore_linux {

namespace {

constexpr float kDefaultGamma = 1.8f;
constexpr float kDefaultGrayscaleContrast = 1.0f;
constexpr float kDefaultSubpixelContrast = 0.5f;

// Rows for gamma 1.0, 1.1, ... 2.2.
constexpr float kGammaRows[13][4] = {
    {0.0000000f, 0.0000000f, 0.0000000f, 0.0000000f},   {0.0041500f, -0.0201750f, 0.0556750f, -0.0187750f},
    {0.0087500f, -0.0440000f, 0.1081250f, -0.0342500f}, {0.0135750f, -0.0705250f, 0.1575500f, -0.0469000f},
    {0.0184750f, -0.0990750f, 0.2041750f, -0.0571750f}, {0.0233250f, -0.1290250f, 0.2481500f, -0.0654000f},
    {0.0280250f, -0.1598750f, 0.2897000f, -0.0719250f}, {0.0325000f, -0.1912250f, 0.3289750f, -0.0770000f},
    {0.0367250f, -0.2227750f, 0.3661000f, -0.0808500f}, {0.0406750f, -0.2542500f, 0.4012750f, -0.0836750f},
    {0.0443250f, -0.2855000f, 0.4346250f, -0.0856500f}, {0.0477000f, -0.3163000f, 0.4662500f, -0.0869000f},
    {0.0507750f, -0.3466000f, 0.4962750f, -0.0875250f},
};

}  // namespace

// Gamma 1.8 becomes 18, then index 8, whose first value 0.036725 scales to about 0.148. NaN and
// negative input end in the row for 1.0.
std::array<float, 4> gamma_ratios_for(float gamma) {
  float rounded = std::round(gamma * 10.0f);
  // Converting NaN or a float beyond int's range is undefined, so both are dealt with before the
  // cast.
  int index = std::isnan(rounded) || rounded < 0 ? 0 : static_cast<int>(std::min(rounded, 1000.0f));
  index = std::clamp(index, 10, 22) - 10;
  const float* row = kGammaRows[index];
  // 4 x 65536 / 65025 and 4 x 256 / 255.
  return {row[0] * 4.031434f, row[1] * 4.0156865f, row[2] * 4.031434f, row[3] * 4.0156865f};
}

const TextContrastParams& text_contrast_params() {
  // The initialiser is positional: the grayscale contrast must come before the subpixel one.
  static const TextContrastParams params{gamma_ratios_for(kDefaultGamma), kDefaultGrayscaleContrast,
                                         kDefaultSubpixelContrast};
  return params;
}

}  // namespace dore_linux
