// The Brennet slider: the shared styled slider (headless/components/slider/styled_slider.h)
// painted from the Theme's Brennet palette: the gray scale for the track, the colour variant's
// scale (or the named accent's) for the range, a white thumb with black alpha shadows.
#pragma once

#include <string_view>

#include "headless/components/slider/styled_slider.h"
#include "theme/theme/theme.h"

namespace brennet::slider {

struct BrennetSlider {
  static constexpr std::string_view kTypeName = "brennet::components::slider::slider::Slider";
  // The Brennet look of a slider with these settings.
  static headless::slider::SliderLook look(const headless::slider::SliderSettings& settings, const theme::Theme& theme);
};

using Slider = headless::slider::StyledSlider<BrennetSlider>;

}  // namespace brennet::slider
