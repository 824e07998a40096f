// The "Delete" of the delete-conversation dialog: the content area goes to the new-conversation
// page (whichever conversation is deleted), the replies the conversation is generating stop, its
// preview leaves the sidebar and its messages the bookmarks, and in the background its files and
// rows go. The dialog is the caller's to dismiss.
#pragma once

#include <cstdint>

#include "dore/app/app.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ai_chat::ai_chat_window::xconversation {

void confirm_delete_conversation(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state,
                                 std::int64_t conversation_id,
                                 vara::SourceLocation at = vara::SourceLocation::current());

}  // namespace vantrel_ai_chat::ai_chat_window::xconversation
