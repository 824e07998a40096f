// Deleting stored conversations from the chat window: the replies their messages are still
// generating stop first (their tasks leave the window's MessageTaskManager, so no stream writes
// to a deleted row), then the preview leaves the sidebar and the rows and files go in the
// background, as `xmodels::conversation::delete_conversation` does.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "dore/app/app.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ai_chat::vid_irid {

// Drops the running generations of these messages.
void stop_message_generations(dore::App& app, const dore::Entity<MessageTaskManager>& manager,
                              std::span<const std::int64_t> message_ids);

// The preview leaves the list at once; the generations of the messages on screen (when this is
// the conversation shown) stop at once, those of its stored messages once they are read; then the
// conversation is deleted.
void delete_conversation_and_generations(dore::App& app, const dore::Entity<AIChatWindowState>& state,
                                         std::int64_t conversation_id,
                                         vara::SourceLocation at = vara::SourceLocation::current());

// Every stored temporary conversation but `keep` is deleted as above.
void delete_temporary_conversations_and_generations(dore::App& app, const dore::Entity<AIChatWindowState>& state,
                                                    std::optional<std::int64_t> keep = std::nullopt,
                                                    vara::SourceLocation at = vara::SourceLocation::current());

}  // namespace vantrel_ai_chat::vid_irid
