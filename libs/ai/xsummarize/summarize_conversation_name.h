// The runtime half of giving a new conversation a name: send the summary request to the model of
// the conversation's first thread, reduce the streamed reply to one line and store it as the
// conversation's name. The chat engine spawns it on the async runtime and shows the returned
// name; this touches no entity.
//
// The store write comes from the application as a function: it waits for the chat store's pool,
// takes a connection and updates the conversation's name, so this library needs nothing of the
// store.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ai/language_model/request.h"
#include "ai/provider/provider.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace ai::xsummarize {

using StoreConversationName =
    std::function<scheduler::Task<vara::Result<void>>(std::int64_t conversation_id, std::string name)>;

// Sends `request` with `provider` (the provider copy of the model-list record), collects the text
// of the plain-text items (error items, lists of parts and identifier-only items add nothing),
// removes every line feed and stores the result. Fails with the dispatch's error, with the store's
// error, or, when the reply held no text, with its first error item (or a fixed text when it had
// none); nothing is stored then.
scheduler::Task<vara::Result<std::string>> summarize_conversation_name(language_model::LanguageModelRequest request,
                                                                       provider::Provider provider,
                                                                       std::int64_t conversation_id,
                                                                       StoreConversationName store);

}  // namespace ai::xsummarize
