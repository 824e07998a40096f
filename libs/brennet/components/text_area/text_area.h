// The Brennet text area: the unstyled multi-line area, whose rows wrap at its width, with the
// Brennet input layers (input_style.h), built anew every frame; editing and focus are the
// unstyled area's.
#pragma once

#include "brennet/components/input/input_style.h"
#include "headless/components/presets/styled_input.h"

namespace brennet::text_area {

using TextArea = headless::presets::StyledTextArea<input::InputSet>;

}  // namespace brennet::text_area
