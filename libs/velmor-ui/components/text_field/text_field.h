// The Velmor UI text field: the unstyled single-line field with the Velmor UI input layers
// (input_style.h), built anew every frame; editing and focus are the unstyled field's.
#pragma once

#include "headless/components/presets/styled_input.h"
#include "velmor-ui/components/input/input_style.h"

namespace velmor_ui::text_field {

using TextField = headless::presets::StyledTextField<input::InputSet>;

}  // namespace velmor_ui::text_field
