// What the styled text inputs share: the four style layers (base, disabled, placeholder, focus)
// that a set's text field and text area hand to the unstyled input. The box, the text sizes, the
// variants' shapes and the focus outline are the same in both sets; the colours, the field's
// height and the corner are the set's own, given as `InputColors`.
#pragma once

#include <optional>
#include <vector>

#include "dore/color/color.h"
#include "dore/style/style.h"
#include "headless/text_input/text_input.h"
#include "theme/theme/theme.h"

namespace headless::presets {

// A set's look of an input of a given look, size and state.
struct InputColors {
  dore::Hsla surface;  // the Raised and Outlined fill
  std::vector<dore::BoxShadow> raised_shadow;
  dore::Hsla outline_ring;  // the Outlined variant's 1 px ring
  dore::Hsla tint;          // the Tinted fill
  dore::Hsla tinted_text;
  dore::Hsla text;
  dore::Hsla disabled_fill;        // a disabled input's fill, in the base and the disabled layer
  dore::Hsla disabled_text;        // a disabled input's text in the base layer
  dore::Hsla disabled_layer_text;  // the disabled layer's text
  dore::Hsla focus_outline;
  std::optional<dore::Hsla> selection;
  dore::Pixels field_height;
  float radius = 0;  // may be the largest float: fully round
  std::optional<float> corner_superellipse;
};

struct InputLayers {
  dore::StyleRefinement base, disabled, placeholder, focus;
  // None keeps the input's own selection colour.
  std::optional<dore::Hsla> selection;
};

// The layers of an input with `look`; `multiline` gives the text area's box (input_box.h). A
// field's fully round corner is half its height. Text: font size step `size`, line height step
// `size + 1` (size at most 3); the placeholder is the text at alpha 0.6; the focus ring a 2 px
// outline in `focus_outline` with borders and shadows cleared.
InputLayers input_layers(const text_input::InputLook& look, bool disabled, bool multiline, const InputColors& colors,
                         const theme::Theme& theme);

// Appends the layers to the input's lists and sets its selection colour when the layers have one.
void append_input_layers(text_input::TextInput& input, InputLayers layers);

}  // namespace headless::presets
