// Naming a new conversation: the model of its first thread is asked for a short title of the
// first reply; the answer, with its line feeds removed, becomes the conversation's name in its
// row, its sidebar preview and the window's conversation entity, while that still shows this
// conversation. Every failure ends the naming silently, with nothing changed.
#pragma once

#include <cstdint>

#include "ai/language_model/request.h"
#include "ai/provider/provider.h"
#include "dore/app/app.h"
#include "scheduler/task/task.h"
#include "vantrel-ai-chat/xmodels/conversation/conversation.h"
#include "vantrel-ai-chat/xmodels/conversation_preview/conversation_preview.h"

namespace vantrel_ai_chat::vid_irid {

inline constexpr std::string_view kNamingInstruction =
    "Summarize title with max 5 words without punctuation, without new lines, do not use markdown.";

// The request for a reply text: the instruction, a line feed and the text, to the model alone.
ai::language_model::LanguageModelRequest naming_request(const vara::SharedString& model_id,
                                                        std::string_view reply_text);

scheduler::Task<void> summarize_conversation_name(dore::App& app, dore::Entity<xmodels::Conversation> conversation,
                                                  std::int64_t conversation_id,
                                                  xmodels::VecHandle<xmodels::ConversationPreview> previews,
                                                  ai::provider::Provider provider,
                                                  ai::language_model::LanguageModelRequest request);

}  // namespace vantrel_ai_chat::vid_irid
