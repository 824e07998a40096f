// The Brennet slider: gives an unstyled slider record its root, track, range and thumb layers
// from the Theme's Brennet palette, and lays the unstyled slider out in its place. The value,
// the range and the dragging are the unstyled slider's renderer's, which this element finds (or
// makes) under the record's id so that the range it draws is the value's. It keeps no state.
#pragma once

#include <string_view>

#include "headless/components/slider/slider.h"
#include "headless/components/slider/slider_layers.h"
#include "headless/components/xhelper/record_component.h"
#include "theme/theme/theme.h"

namespace brennet::slider {

using headless::slider::SliderLayers;
using headless::slider::SliderSettings;

// The four layers of a slider drawn at `fraction` (0 to 1).
SliderLayers slider_layers(const headless::slider::Slider& record, float fraction, const theme::Theme& theme);

// The record with one step appended to each of its four lists.
headless::slider::Slider render(headless::slider::Slider record, float fraction, const theme::Theme& theme);

class Slider : public headless::RecordComponent<Slider, headless::slider::Slider> {
 public:
  static constexpr std::string_view kTypeName = "brennet::components::slider::slider::Slider";
  using RecordComponent::RecordComponent;

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

}  // namespace brennet::slider
