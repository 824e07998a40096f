// The program's own key bindings, one batch per function, in the order start-up registers them:
//
//   focus bindings        "tab", "shift-tab"                       no key context
//   new conversation      "ctrl-n" -> ai_chat_window::NewConversation
//   send (new)            "enter"  -> new_conversation_input::Send  in "NewConversationInput"
//   send (conversation)   "enter"  -> conversation_input::Send      in "ConversationInput"
//   menu commands         "ctrl-q" -> action::Quit, "ctrl-w" -> action::CloseWindow
//
// X11 shows no menu bar, so the two commands of the menus that matter get the platform's usual
// chords instead. Every text here parses; one that did not would stop the program while the
// binding is built.
#pragma once

#include <vector>

#include "dore/keymap/key_binding.h"

namespace vantrel_ai_chat::key_bindings {

std::vector<dore::KeyBinding> focus_bindings();
std::vector<dore::KeyBinding> new_conversation_bindings();
std::vector<dore::KeyBinding> new_conversation_input_bindings();
std::vector<dore::KeyBinding> conversation_input_bindings();
std::vector<dore::KeyBinding> menu_command_bindings();

}  // namespace vantrel_ai_chat::key_bindings
