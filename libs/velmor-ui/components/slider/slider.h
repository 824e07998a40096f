// The Velmor UI slider: the shared styled slider (headless/components/slider/styled_slider.h)
// painted from the Theme's active colour theme: the muted scale for the track, the colour
// variant's colour for the range, and one white thumb for every variant.
#pragma once

#include <string_view>

#include "headless/components/slider/styled_slider.h"
#include "theme/theme/theme.h"

namespace velmor_ui::slider {

struct VelmorUISlider {
  static constexpr std::string_view kTypeName = "velmor_ui::components::slider::slider::Slider";
  // The Velmor UI look of a slider with these settings.
  static headless::slider::SliderLook look(const headless::slider::SliderSettings& settings, const theme::Theme& theme);
};

using Slider = headless::slider::StyledSlider<VelmorUISlider>;

}  // namespace velmor_ui::slider
