// The Velmor UI text area: the unstyled multi-line area, whose rows wrap at its width, with the
// Velmor UI input layers (input_style.h), built anew every frame; editing and focus are the
// unstyled area's.
#pragma once

#include "headless/components/presets/styled_input.h"
#include "velmor-ui/components/input/input_style.h"

namespace velmor_ui::text_area {

using TextArea = headless::presets::StyledTextArea<input::InputSet>;

}  // namespace velmor_ui::text_area
