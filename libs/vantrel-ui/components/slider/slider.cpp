/*
 * Reads the global Theme at every render, so a changed variant takes effect at the next one, and
 * moves the slider's record into whichever styled slider is drawn.
 */
#include "vantrel-ui/components/slider/slider.h"

#include "brennet/components/slider/slider.h"
#include "vantrel-ui/components/button/button.h"
#include "velmor-ui/components/slider/slider.h"

namespace vantrel_ui::slider {

dore::AnyElement Slider::render(dore::Window&, dore::App& app) {
  headless::slider::Slider taken = take_record();
  if (button::draws_velmor_ui(theme::Theme::global(app))) {
    return dore::into_any_element(velmor_ui::slider::Slider(std::move(taken)));
  }
  return dore::into_any_element(brennet::slider::Slider(std::move(taken)));
}

}  // namespace vantrel_ui::slider
