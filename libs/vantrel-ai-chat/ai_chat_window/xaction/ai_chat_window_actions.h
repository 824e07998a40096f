// The chat window's actions that start-up binds to keys: opening a new conversation, and sending
// the message of the new-conversation input and of a conversation's input. The chat window's
// views listen for them; a keystroke that reaches none of them does nothing.
#pragma once

#include "dore/action/action.h"

namespace ai_chat_window {
DORE_ACTION(ai_chat_window, NewConversation);
}  // namespace ai_chat_window

namespace new_conversation_input {
DORE_ACTION(new_conversation_input, Send);
}  // namespace new_conversation_input

namespace conversation_input {
DORE_ACTION(conversation_input, Send);
}  // namespace conversation_input
