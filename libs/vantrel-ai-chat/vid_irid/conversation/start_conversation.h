// start_conversation: the send of the new-conversation view. It checks the draft ("Please enter a
// message", "Please select a model"), creates the conversation with one thread from it, then
// clears the draft (the message input, the attachments, web search, every setting of the draft
// thread but its model), shows the conversation and sends the first message, which also names the
// conversation. A failed creation shows "Unable to create conversation" and keeps the draft.
#pragma once

#include <functional>

#include "dore/app/app.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"

namespace vantrel_ai_chat::vid_irid {

// Empties the message input: its text, cursor and selection.
using ClearMessageInput = std::function<void(dore::App&)>;

void start_conversation(dore::App& app, ClearMessageInput clear_message_input,
                        const dore::Entity<AIChatWindowState>& state, const dore::Entity<app::AppState>& app_state);

}  // namespace vantrel_ai_chat::vid_irid
