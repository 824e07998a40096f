// Slider: the application's value slider. It carries the unstyled slider's settings (value 0.5
// on 0.0 to 1.0, step 0.1 until the caller sets its own) and, each time it is laid out, gives
// them to the Velmor UI slider while the Theme's variant is Velmor UI and to the Brennet slider
// otherwise. The value is the caller's; each set keeps its own drag state.
//
//   Slider::create().default_value(temperature).range(0, 2).step(0.1f).on_change(...)
#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "dore/app/context.h"
#include "headless/components/slider/slider.h"
#include "headless/components/xhelper/record_component.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ui::slider {

class Slider : public headless::RecordComponent<Slider, headless::slider::Slider> {
 public:
  static constexpr std::string_view kTypeName = "vantrel_ui::components::slider::slider::Slider";
  using RecordComponent::RecordComponent;

  // A slider whose element id is the caller's source location, with the unstyled defaults.
  static Slider create(vara::SourceLocation at = vara::SourceLocation::current()) {
    return Slider(headless::slider::Slider(dore::ElementId::code_location(at)));
  }

  // Shown until the first press or drag.
  Slider default_value(float value) && {
    record().default_value = value;
    return std::move(*this);
  }
  Slider range(float min, float max) && {
    record().min = min;
    record().max = max;
    return std::move(*this);
  }
  Slider step(float step) && {
    record().step = step;
    return std::move(*this);
  }
  Slider on_change(headless::slider::Slider::OnChange handler) && {
    auto& handlers = record().on_change;
    if (!handlers) handlers.emplace();
    handlers->push_back(std::make_shared<const headless::slider::Slider::OnChange>(std::move(handler)));
    return std::move(*this);
  }

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

}  // namespace vantrel_ui::slider
