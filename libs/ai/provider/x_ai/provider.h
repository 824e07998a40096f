// The xAI branch of the language-model dispatch: the key is checked first, the model must be one of
// xAI's 15 language models, and the whole conversation goes out as a chat-completions request with
// the system prompt first.
#pragma once

#include "ai/language_model/request.h"
#include "ai/language_model/response.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace ai::provider {
class Provider;
}

namespace ai::provider::x_ai {

// The reader over the streamed reply, or the error of the key check, the model check, the send
// or the service.
scheduler::Task<vara::Result<language_model::LanguageModelResponseStream>> request_language_model(
    const Provider& provider, language_model::LanguageModelRequest request);

}  // namespace ai::provider::x_ai
