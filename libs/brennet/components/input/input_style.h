// The Brennet look of the text inputs: the colours, height and corner of the shared input layers
// (input_layers.h) from the Theme's palette and sizes, with the selection in the scale's alpha
// step 5, that the Brennet text field and text area hand to the unstyled input.
#pragma once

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

}  // namespace brennet::input
