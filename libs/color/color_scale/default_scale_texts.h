// The texts of the default colour-scale table, generated at build time from the published scale
// files (tools/color-scale-table). Read them through default_color_scales (color_scale.h).
#pragma once

#include <array>
#include <string_view>

namespace color::detail {

using StepTexts = std::array<std::string_view, 12>;

struct NamedScaleTexts {
  std::string_view name;
  StepTexts light, light_alpha, dark, dark_alpha;
};

struct DefaultScaleTexts {
  std::array<NamedScaleTexts, 31> named;
  StepTexts black_alpha, white_alpha;
};

extern const DefaultScaleTexts kDefaultScaleTexts;

}  // namespace color::detail
