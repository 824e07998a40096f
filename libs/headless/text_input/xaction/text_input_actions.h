// The editing commands of the text components, all registered as "text_input::<Name>" unit
// actions, and the default key bindings of the context "TextInput" that the application installs
// at start. The text input handles most of them itself; the vertical, page and enter actions
// and paste belong to the text field and text area. `DeleteEndWord` and `TextChanged` are
// registered and never handled by a component.
#pragma once

#include <vector>

#include "dore/action/action.h"
#include "dore/keymap/key_binding.h"

namespace headless::text_input {

DORE_ACTION(text_input, Up);
DORE_ACTION(text_input, Down);
DORE_ACTION(text_input, PageUp);
DORE_ACTION(text_input, PageDown);
DORE_ACTION(text_input, Left);
DORE_ACTION(text_input, Right);
DORE_ACTION(text_input, Home);
DORE_ACTION(text_input, End);
DORE_ACTION(text_input, StartWord);
DORE_ACTION(text_input, EndWord);
DORE_ACTION(text_input, StartLine);
DORE_ACTION(text_input, EndLine);
DORE_ACTION(text_input, SelectLeft);
DORE_ACTION(text_input, SelectRight);
DORE_ACTION(text_input, SelectUp);
DORE_ACTION(text_input, SelectDown);
DORE_ACTION(text_input, SelectHome);
DORE_ACTION(text_input, SelectEnd);
DORE_ACTION(text_input, SelectStartWord);
DORE_ACTION(text_input, SelectEndWord);
DORE_ACTION(text_input, SelectStartLine);
DORE_ACTION(text_input, SelectEndLine);
DORE_ACTION(text_input, SelectAll);
DORE_ACTION(text_input, Copy);
DORE_ACTION(text_input, Cut);
DORE_ACTION(text_input, Paste);
DORE_ACTION(text_input, Undo);
DORE_ACTION(text_input, Redo);
DORE_ACTION(text_input, Backspace);
DORE_ACTION(text_input, Delete);
DORE_ACTION(text_input, DeleteStartWord);
DORE_ACTION(text_input, DeleteEndWord);
DORE_ACTION(text_input, DeleteStartLine);
DORE_ACTION(text_input, DeleteEndLine);
DORE_ACTION(text_input, Enter);
DORE_ACTION(text_input, ShiftEnter);
DORE_ACTION(text_input, SecondaryEnter);
DORE_ACTION(text_input, ShowCharacterPalette);
DORE_ACTION(text_input, TextChanged);

// The 39 default bindings, in the order they are bound; of two bindings for one keystroke the
// later is tried first ("ctrl-backspace" deletes to the word start, "ctrl-delete" ends in Delete).
std::vector<dore::KeyBinding> default_key_bindings();

}  // namespace headless::text_input
