// The chat window state's operations on stored conversations: creating a conversation with its
// threads from the draft, adding a thread to the conversation on screen (at most three), and
// loading the sidebar previews and the bookmarks. Each writes or reads the store on the runtime
// and changes the entities on the main thread afterwards; a failed store step leaves the entities
// as they were.
#pragma once

#include <cstdint>
#include <optional>

#include "dore/app/app.h"
#include "scheduler/task/task.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::vid_irid {

inline constexpr std::int64_t kMaxConversationThreads = 3;

// In one transaction: the conversation row and `threads` thread rows, all from one reading of the
// draft, which the entities then get too: the conversation on screen is refilled with them and a
// preview is put first in the sidebar. The draft's temporary switch goes off only once the rows
// exist, so a failed creation keeps the draft as it was.
scheduler::Task<vara::Result<void>> create_conversation_and_threads(dore::App& app,
                                                                    const dore::Entity<AIChatWindowState>& state,
                                                                    std::size_t threads);

// Adds a thread with this provider and model (and no settings) to the conversation, unless it has
// three already: then the toast "Conversation is limited to a maximum of 3 threads" and the error
// "conversation should not have more than 3 threads". The count and the insert run in one
// transaction, so two quick additions cannot both pass the limit. The new thread joins the
// conversation on screen only while that is still this conversation.
scheduler::Task<vara::Result<void>> create_thread(dore::App& app, const dore::Entity<AIChatWindowState>& state,
                                                  std::int64_t conversation_id,
                                                  std::optional<vara::SharedString> provider_id,
                                                  std::optional<vara::SharedString> model_id);

// Refill the lists from the store, in the store's order; a failed read leaves them as they were.
scheduler::Task<void> read_conversation_preview_vec_entity(dore::App& app,
                                                           const dore::Entity<AIChatWindowState>& state);
scheduler::Task<void> read_bookmarked_message_vec_entity(dore::App& app, const dore::Entity<AIChatWindowState>& state);

}  // namespace vantrel_ai_chat::vid_irid
