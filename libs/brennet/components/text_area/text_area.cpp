/*
 * Draws the text area by taking its record, adding the Brennet input layers to the input inside it
 * and passing the result on as an element.
 */
#include "brennet/components/text_area/text_area.h"

#include "brennet/components/input/input_style.h"

namespace brennet::text_area {

dore::AnyElement TextArea::render(dore::Window&, dore::App& app) {
  headless::text_area::TextArea area = take_record();
  input::input_style_steps(area.input(), theme::Theme::global(app));
  return dore::into_any_element(std::move(area));
}

}  // namespace brennet::text_area
