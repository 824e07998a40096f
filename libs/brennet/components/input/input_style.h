// The Brennet look of the text inputs: the colours, height and corner of the shared input layers
// (input_layers.h) from the Theme's palette and sizes, with the selection in the scale's alpha
// step 5, that the Brennet text field and text area hand to the unstyled input.
#pragma once

#include <string_view>

#include "headless/components/presets/input_layers.h"
#include "headless/text_input/text_input.h"
#include "theme/theme/theme.h"

namespace brennet::input {

using headless::presets::InputLayers;
using headless::text_input::InputLook;

// The layers of an input with `look`; `multiline` gives the text area's box.
InputLayers input_layers(const InputLook& look, bool disabled, bool multiline, const theme::Theme& theme);

// Appends the layers to the input's lists and sets its selection colour.
void input_style_steps(headless::text_input::TextInput& input, const theme::Theme& theme);

// What the shared text field and text area elements (styled_input.h) read of the Brennet set.
struct InputSet {
  static constexpr std::string_view kTextFieldName = "brennet::components::text_field::text_field::TextField";
  static constexpr std::string_view kTextAreaName = "brennet::components::text_area::text_area::TextArea";
  static void style(headless::text_input::TextInput& input, const theme::Theme& theme) {
    input_style_steps(input, theme);
  }
};

}  // namespace brennet::input
