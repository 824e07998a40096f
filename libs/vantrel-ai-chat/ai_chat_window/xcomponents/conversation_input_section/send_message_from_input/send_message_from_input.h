// The send of an open conversation's input (the send button and "enter" in "ConversationInput"):
// the draft's message, as typed, goes to every thread of the conversation on screen with the
// draft's attachments and the conversation's web-search flag.
//
// Every check comes before anything is emptied: a blank message ("Please enter a message"), no
// conversation on screen ("Unable to find conversation"), and what the engine would refuse (no
// threads, a thread without a known model). A refused send leaves the text area, the draft and
// its attachments as they were. A send that goes out empties the text area, puts the input back
// to one row and resets the draft (no message, web search off, no attachments; the temporary
// flag stays).
#pragma once

#include "dore/app/app.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"
#include "vantrel-ai-chat/vid_irid/conversation/start_conversation.h"

namespace vantrel_ai_chat::ai_chat_window {

// True when the message went out.
bool send_message_from_input(dore::App& app, const vid_irid::ClearMessageInput& clear_message_input,
                             const dore::Entity<vid_irid::AIChatWindowState>& state,
                             const dore::Entity<app::AppState>& app_state);

// The draft's attachments as paths, in their order.
std::vector<std::filesystem::path> draft_file_paths(const dore::App& app, const xmodels::TransientConversation& draft);

}  // namespace vantrel_ai_chat::ai_chat_window
