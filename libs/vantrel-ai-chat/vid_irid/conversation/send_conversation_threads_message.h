// send_conversation_threads_message: sends one user message to every thread of a conversation, so
// that their models answer side by side. Each thread goes to the sender of its model's kind
// (language, image, video) with a generation key of its own; the sender's task is wrapped in a
// last step that shows its failure as a toast and, for the first reply of a new conversation,
// names the conversation; that step's task is kept in the MessageTaskManager, where stopping the
// generation drops it. A thread whose model is not among the application's models gets the toast
// "Please select a model" and nothing else; the others are still sent to.
#pragma once

#include <filesystem>
#include <optional>
#include <span>

#include "ai/provider/provider_model.h"
#include "dore/app/app.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/vid_irid/message_task/message_task_manager.h"
#include "vantrel-ai-chat/xmodels/conversation/conversation.h"
#include "vantrel-ai-chat/xmodels/conversation_preview/conversation_preview.h"
#include "vantrel-ai-chat/xtoaster/xtoaster.h"

namespace vantrel_ai_chat::vid_irid {

void send_conversation_threads_message(dore::App& app, vara::SharedString message_content,
                                       std::span<const std::filesystem::path> file_paths, bool is_web_search_enabled,
                                       bool is_new_conversation, dore::Entity<xmodels::Conversation> conversation,
                                       xmodels::VecHandle<xmodels::ConversationPreview> conversation_previews,
                                       dore::Entity<MessageTaskManager> message_task_manager, xtoaster::Toaster toaster,
                                       dore::Entity<app::AppState> app_state);

// The first model of the application's list with this provider and model id; none when either is
// absent or nothing matches.
std::optional<ai::provider::ProviderModel> find_provider_model(const dore::App& app,
                                                               const dore::Entity<app::AppState>& app_state,
                                                               const std::optional<vara::SharedString>& provider_id,
                                                               const std::optional<vara::SharedString>& model_id);

}  // namespace vantrel_ai_chat::vid_irid
