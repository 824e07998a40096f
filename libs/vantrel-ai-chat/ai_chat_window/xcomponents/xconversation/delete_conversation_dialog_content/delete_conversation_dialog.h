// The delete dialog of a conversation: "Delete conversation", "Are you sure you want to delete
// the conversation?", "Cancel" and a "Delete" that runs `confirm_delete_conversation` as the
// dialog closes.
#pragma once

#include <cstdint>

#include "dore/app/app.h"
#include "headless/components/dialog/dialog_content.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"

namespace vantrel_ai_chat::ai_chat_window::xconversation {

dore::Entity<headless::dialog::DialogContent> build_delete_conversation_dialog(
    dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state, std::int64_t conversation_id);

}  // namespace vantrel_ai_chat::ai_chat_window::xconversation
