/*
 * Builds each batch of key bindings afresh as a plain list that the caller registers, so nothing
 * here keeps state or touches the keymap. Bindings made without a third argument are not tied to a
 * key context.
 */
#include "vantrel-ai-chat/main/key_bindings/app_key_bindings.h"

#include "dore/focus/focus_tab.h"
#include "vantrel-ai-chat/ai_chat_window/xaction/ai_chat_window_actions.h"
#include "xapp/xaction/xaction.h"

namespace vantrel_ai_chat::key_bindings {

using dore::KeyBinding;

std::vector<KeyBinding> focus_bindings() {
  return {KeyBinding::make("tab", dore::focus_tab::Tab{}), KeyBinding::make("shift-tab", dore::focus_tab::ShiftTab{})};
}

std::vector<KeyBinding> new_conversation_bindings() {
  return {KeyBinding::make("ctrl-n", ai_chat_window::NewConversation{})};
}

std::vector<KeyBinding> new_conversation_input_bindings() {
  // The context keeps this "enter" apart from the one in conversation_input_bindings, which sends
  // a different action.
  return {KeyBinding::make("enter", new_conversation_input::Send{}, "NewConversationInput")};
}

std::vector<KeyBinding> conversation_input_bindings() {
  return {KeyBinding::make("enter", conversation_input::Send{}, "ConversationInput")};
}

std::vector<KeyBinding> menu_command_bindings() {
  return {KeyBinding::make("ctrl-q", xapp::action::Quit{}), KeyBinding::make("ctrl-w", xapp::action::CloseWindow{})};
}

}  // namespace vantrel_ai_chat::key_bindings
