// Easing curves for animator scenes: linear progress p (0 to 1) to eased progress.
#pragma once

#include <cmath>

namespace headless::animator {

inline float linear(float p) { return p; }
// 1 - cos(p * pi / 2), in 32-bit floats.
inline float ease_in_sine(float p) { return 1.0f - std::cos(p * 3.1415927f / 2.0f); }
inline float ease_in_out_quad(float p) {
  if (p < 0.5f) return 2.0f * p * p;
  float q = 2.0f - 2.0f * p;
  return 1.0f - q * q / 2.0f;
}

}  // namespace headless::animator
