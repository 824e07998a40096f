/*
 * Configures a text field for use in a header row and passes its renderer's current text to the
 * caller's callback.
 */
#include "vantrel-ui/components/search_select/search_text_field.h"

#include <utility>

namespace vantrel_ui::search_select {

headless::text_field::TextField search_text_field(std::optional<dore::SharedString> placeholder,
                                                  dore::FocusHandle focus, TextChanged on_change) {
  headless::text_field::TextField field = headless::text_field::TextField::make();
  headless::text_input::TextInput& input = field.input();
  input.look.size = 1;
  input.placeholder = std::move(placeholder);
  input.focus_handle = std::move(focus);
  input.div_styles.emplace().push_back([](dore::StyleRefinement style) {
    // Lets the field take the row's spare width, so an element placed after it sits at the row's
    // end.
    style.flex_grow = 1.0f;
    return style;
  });
  input.input_callback.emplace().push_back(
      [on_change = std::move(on_change)](headless::text_input::TextInputRenderer& renderer, dore::App& app) {
        on_change(renderer.text(), app);
      });
  return field;
}

}  // namespace vantrel_ui::search_select
