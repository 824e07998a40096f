/*
 * Holds the builder steps of the text field that need more than one assignment, and its render,
 * which moves the record into a field of the set the Theme selects. Builders must run before
 * render, since input() has no record to reach afterwards.
 */
#include "vantrel-ui/components/text_field/text_field.h"

#include "brennet/components/text_field/text_field.h"
#include "vantrel-ui/components/button/button.h"
#include "vara/panic/panic.h"
#include "velmor-ui/components/text_field/text_field.h"

namespace vantrel_ui::text_field {

TextField TextField::on_change(InputCallback callback) && {
  auto& callbacks = input().input_callback;
  // The handler list is optional and comes into being with the first handler; later ones go to its
  // end.
  if (!callbacks) callbacks.emplace();
  callbacks->push_back(std::move(callback));
  return std::move(*this);
}

TextField TextField::form_width() && {
  // The limit is stored on the input's div, so a field without one stops here.
  if (!input().div) vara::panic("text input should have an element id");
  input().div->style().max_size.width = dore::Length::rems(32);
  return std::move(*this);
}

dore::AnyElement TextField::render(dore::Window&, dore::App& app) {
  headless::text_field::TextField taken = take_record();
  if (button::draws_velmor_ui(theme::Theme::global(app))) {
    return dore::into_any_element(velmor_ui::text_field::TextField(std::move(taken)));
  }
  return dore::into_any_element(brennet::text_field::TextField(std::move(taken)));
}

dore::StyleRefinement small_text(dore::StyleRefinement refinement) {
  refinement.text.font_size = dore::FixedLength::rems(0.875f);
  return refinement;
}

}  // namespace vantrel_ui::text_field
