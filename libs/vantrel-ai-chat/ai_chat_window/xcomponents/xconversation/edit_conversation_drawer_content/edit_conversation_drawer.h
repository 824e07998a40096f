// The rename drawer of a conversation: the title "Conversation" with a close button, a "Name"
// field that starts with the conversation's name, "Cancel" and "Save". Nothing is stored before
// Save (see conversation_name_draft.h); each opening starts again from the preview's name.
#pragma once

#include <cstdint>

#include "dore/app/app.h"
#include "headless/components/drawer/drawer_content.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"

namespace vantrel_ai_chat::ai_chat_window::xconversation {

dore::Entity<headless::drawer::DrawerContent> open_edit_conversation_drawer(
    dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state, std::int64_t conversation_id);

}  // namespace vantrel_ai_chat::ai_chat_window::xconversation
