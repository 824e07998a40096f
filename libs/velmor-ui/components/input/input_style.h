// The Velmor UI look of the text inputs: the colours, height and corner of the shared input
// layers (input_layers.h) from the Theme's active colour theme and sizes, that the Velmor UI text
// field and text area hand to the unstyled input. The input's own selection colour is kept.
#pragma once

#include <string_view>

#include "headless/components/presets/input_layers.h"
#include "headless/text_input/text_input.h"
#include "theme/theme/theme.h"

namespace velmor_ui::input {

using headless::presets::InputLayers;
using headless::text_input::InputLook;

// The layers of an input with `look`; `multiline` gives the text area's box.
InputLayers input_layers(const InputLook& look, bool disabled, bool multiline, const theme::Theme& theme);

// Appends the layers to the input's lists.
void input_style_steps(headless::text_input::TextInput& input, const theme::Theme& theme);

// What the shared text field and text area elements (styled_input.h) read of the Velmor UI set.
struct InputSet {
  static constexpr std::string_view kTextFieldName = "velmor_ui::components::text_field::text_field::TextField";
  static constexpr std::string_view kTextAreaName = "velmor_ui::components::text_area::text_area::TextArea";
  static void style(headless::text_input::TextInput& input, const theme::Theme& theme) {
    input_style_steps(input, theme);
  }
};

}  // namespace velmor_ui::input
