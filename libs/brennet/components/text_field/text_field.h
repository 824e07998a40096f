// The Brennet text field: the unstyled single-line field with the Brennet input layers
// (input_style.h), built anew every frame; editing and focus are the unstyled field's.
#pragma once

#include "brennet/components/input/input_style.h"
#include "headless/components/presets/styled_input.h"

namespace brennet::text_field {

using TextField = headless::presets::StyledTextField<input::InputSet>;

}  // namespace brennet::text_field
