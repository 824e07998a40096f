// The mouse on a text input: a press places the caret (extends the selection with shift), a
// double press selects the word around it and a triple press its line; a press with one click
// starts a mouse selection that dragging extends until the button is released.
#pragma once

#include "dore/div/div.h"
#include "headless/text_input/xrenderer/text_input_renderer.h"

namespace headless::text_input {

// The press and release listeners of the left button, on the input's container.
dore::Div install_mouse_actions(dore::Div div, const dore::WeakEntity<TextInputRenderer>& renderer);
// The window's mouse-move listener of this frame that extends a mouse selection.
void install_drag_handler(dore::Window& window, dore::WeakEntity<TextInputRenderer> renderer);

// The word around `offset`, as a double press selects it.
vara::OffsetRange word_range_at(const rope::Rope& text, std::size_t offset);

}  // namespace headless::text_input
