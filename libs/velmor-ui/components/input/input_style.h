// The Velmor UI look of the text inputs: the colours, height and corner of the shared input
// layers (input_layers.h) from the Theme's active colour theme and sizes, that the Velmor UI text
// field and text area hand to the unstyled input. The input's own selection colour is kept.
#pragma once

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

}  // namespace velmor_ui::input
