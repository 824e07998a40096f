// compute_text_style: lets an input take over the surrounding text's font family and colour, by
// appending to its style functions one that sets them to the window's current text style. Style
// functions added earlier still win: the fold applies the last-added function first.
#pragma once

#include "dore/window/window.h"
#include "headless/text_input/text_input.h"

namespace headless::text_input {

void compute_text_style(TextInput& settings, dore::Window& window);

}  // namespace headless::text_input
