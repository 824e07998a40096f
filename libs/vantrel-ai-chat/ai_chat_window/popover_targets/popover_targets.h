// What a popover of the chat window acts on: the thread of the conversation on screen whose
// drawer it opens, and the sidebar preview of that conversation.
#pragma once

#include <cstdint>
#include <optional>

#include "dore/app/app.h"
#include "vantrel-ai-chat/xmodels/conversation/conversation.h"
#include "vantrel-ai-chat/xmodels/conversation_preview/conversation_preview.h"
#include "vantrel-ai-chat/xmodels/window_models/window_models.h"

namespace vantrel_ai_chat::ai_chat_window {

// The conversation's first thread with `thread_id`; none when no thread has it.
std::optional<dore::Entity<xmodels::Thread>> read_popover_target(
    const dore::Entity<xmodels::Conversation>& conversation, std::int64_t thread_id, const dore::App& app);

// The preview of the conversation on screen; none on the welcome view or when no preview is of
// that conversation.
std::optional<dore::Entity<xmodels::ConversationPreview>> read_preview_target(const xmodels::ChatWindowModels& models,
                                                                              const dore::App& app);

}  // namespace vantrel_ai_chat::ai_chat_window
