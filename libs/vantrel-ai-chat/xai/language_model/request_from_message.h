// request_from_message: the language-model request of a thread's turn, from its messages (oldest
// first) and its settings. The window is the thread's message context limit plus one (all
// messages without a limit) counted from the newest, which is the assistant message being
// generated; messages without content are left out but count for the window. Each content is put
// in its request form (files read, pages converted). Reasoning effort and top k go only to a
// model that supports reasoning.
#pragma once

#include <vector>

#include "ai/language_model/request.h"
#include "ai/provider/model_entry.h"
#include "vantrel-ai-chat/xdb/records/message.h"
#include "vantrel-ai-chat/xdb/records/thread.h"

namespace vantrel_ai_chat::xai {

ai::language_model::LanguageModelRequest request_from_message(const std::vector<xdb::Message>& messages,
                                                              const ai::provider::ModelEntry& model,
                                                              const xdb::Thread& thread, bool is_web_search_enabled);

}  // namespace vantrel_ai_chat::xai
