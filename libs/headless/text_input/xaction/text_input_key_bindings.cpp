/*
 * Builds the default table from keystrokes to text input actions, each entry limited to one key
 * context. It only names actions; what they do is decided by the listeners installed on the
 * input's div.
 */
#include "headless/text_input/xaction/text_input_actions.h"

namespace headless::text_input {

std::vector<dore::KeyBinding> default_key_bindings() {
  // The input's element has to carry this key context, or none of the entries match.
  constexpr std::string_view kContext = "TextInput";
  using dore::KeyBinding;
  // Order matters where a keystroke occurs twice: ctrl-backspace and ctrl-delete are bound to the
  // plain deletions first and to the word deletions further down, and the later entry takes
  // precedence. Home and End serve both the plain and the ctrl keys and aim at the ends of the
  // whole text, not of the line. Plain "enter" is left out, so a surrounding context can bind it.
  return {
      KeyBinding::make("up", Up{}, kContext),
      KeyBinding::make("down", Down{}, kContext),
      KeyBinding::make("pageup", PageUp{}, kContext),
      KeyBinding::make("pagedown", PageDown{}, kContext),
      KeyBinding::make("left", Left{}, kContext),
      KeyBinding::make("right", Right{}, kContext),
      KeyBinding::make("home", Home{}, kContext),
      KeyBinding::make("end", End{}, kContext),
      KeyBinding::make("ctrl-left", StartWord{}, kContext),
      KeyBinding::make("ctrl-right", EndWord{}, kContext),
      KeyBinding::make("ctrl-home", Home{}, kContext),
      KeyBinding::make("ctrl-end", End{}, kContext),
      KeyBinding::make("shift-left", SelectLeft{}, kContext),
      KeyBinding::make("shift-right", SelectRight{}, kContext),
      KeyBinding::make("shift-up", SelectUp{}, kContext),
      KeyBinding::make("shift-down", SelectDown{}, kContext),
      KeyBinding::make("shift-home", SelectHome{}, kContext),
      KeyBinding::make("shift-end", SelectEnd{}, kContext),
      KeyBinding::make("ctrl-shift-left", SelectStartWord{}, kContext),
      KeyBinding::make("ctrl-shift-right", SelectEndWord{}, kContext),
      KeyBinding::make("ctrl-shift-home", SelectHome{}, kContext),
      KeyBinding::make("ctrl-shift-end", SelectEnd{}, kContext),
      KeyBinding::make("ctrl-a", SelectAll{}, kContext),
      KeyBinding::make("cmd-c", Copy{}, kContext),
      KeyBinding::make("ctrl-c", Copy{}, kContext),
      KeyBinding::make("ctrl-x", Cut{}, kContext),
      KeyBinding::make("ctrl-v", Paste{}, kContext),
      KeyBinding::make("ctrl-z", Undo{}, kContext),
      KeyBinding::make("ctrl-y", Redo{}, kContext),
      KeyBinding::make("backspace", Backspace{}, kContext),
      KeyBinding::make("shift-backspace", Backspace{}, kContext),
      KeyBinding::make("ctrl-backspace", Backspace{}, kContext),
      KeyBinding::make("delete", Delete{}, kContext),
      KeyBinding::make("shift-delete", Delete{}, kContext),
      KeyBinding::make("ctrl-delete", Delete{}, kContext),
      KeyBinding::make("ctrl-backspace", DeleteStartWord{}, kContext),
      KeyBinding::make("ctrl-delete", DeleteEndWord{}, kContext),
      KeyBinding::make("shift-enter", ShiftEnter{}, kContext),
      KeyBinding::make("secondary-enter", SecondaryEnter{}, kContext),
  };
}

}  // namespace headless::text_input
