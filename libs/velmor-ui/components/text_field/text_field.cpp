/*
 * Draws the field by moving out its unstyled record, adding the input layers from the global Theme
 * and erasing its type.
 */
#include "velmor-ui/components/text_field/text_field.h"

#include "velmor-ui/components/input/input_style.h"

namespace velmor_ui::text_field {

dore::AnyElement TextField::render(dore::Window&, dore::App& app) {
  headless::text_field::TextField field = take_record();
  input::input_style_steps(field.input(), theme::Theme::global(app));
  return dore::into_any_element(std::move(field));
}

}  // namespace velmor_ui::text_field
