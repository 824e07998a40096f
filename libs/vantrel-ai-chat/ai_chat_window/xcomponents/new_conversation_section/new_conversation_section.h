// The new-conversation page: the heading "What can I help with?" above a card centred where the
// conversation's input will start its entrance. The card edits the draft conversation and its
// draft thread (temporary switch, attachments, text, model, reasoning effort, quick prompt, web
// search); its send and "enter" (key context "NewConversationInput") start the conversation.
#pragma once

#include "dore/div/div.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/message_input/message_input.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"

namespace vantrel_ai_chat::ai_chat_window {

// `root` is the page's box, placed by the content area.
dore::AnyElement new_conversation_section(dore::Div root, const MessageTextArea& text_area,
                                          const dore::Entity<vid_irid::AIChatWindowState>& state,
                                          const dore::Entity<app::AppState>& app_state, dore::Window& window,
                                          dore::App& app);

}  // namespace vantrel_ai_chat::ai_chat_window
