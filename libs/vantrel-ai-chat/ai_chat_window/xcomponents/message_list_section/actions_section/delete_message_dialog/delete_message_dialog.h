// The delete dialog of a message: "Delete message", a question, Cancel and Delete. Its Delete first
// stops the message's running generation (its task leaves the window's MessageTaskManager, so no
// stream writes to it again), then takes the message out of its thread's list (announced as a
// removal, so the list shows no blank item) and out of the bookmarks; in the background its
// attachment files and its row are deleted. The dialog closes in every case.
#pragma once

#include <cstdint>

#include "dore/app/app.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"
#include "vantrel-ui/components/button/button.h"

namespace vantrel_ai_chat::ai_chat_window {

void confirm_delete_message(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state,
                            std::int64_t thread_id, std::int64_t message_id);

// The Delete button as the dialog's trigger.
dore::AnyElement delete_message_dialog(vantrel_ui::button::Button trigger,
                                       const dore::Entity<vid_irid::AIChatWindowState>& state, std::int64_t thread_id,
                                       std::int64_t message_id);

}  // namespace vantrel_ai_chat::ai_chat_window
