// The Brennet look of the text inputs: the four style layers (base, disabled, placeholder,
// focus) and the selection colour that the Brennet text field and text area hand to the
// unstyled input, from the Theme's palette and sizes.
#pragma once

#include "dore/color/color.h"
#include "dore/style/style.h"
#include "headless/text_input/text_input.h"
#include "theme/theme/theme.h"

namespace brennet::input {

using headless::text_input::InputLook;

struct InputLayers {
  dore::StyleRefinement base, disabled, placeholder, focus;
  dore::Hsla selection;
};

// The layers of an input with `look`; `multiline` gives the text area's box.
InputLayers input_layers(const InputLook& look, bool disabled, bool multiline, const theme::Theme& theme);

// Appends the layers to the input's lists and sets its selection colour.
void input_style_steps(headless::text_input::TextInput& input, const theme::Theme& theme);

}  // namespace brennet::input
