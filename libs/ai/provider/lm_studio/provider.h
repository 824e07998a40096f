// The LM Studio branch of the language-model dispatch: no key, any model id, the whole conversation
// as a chat-completions request with the system prompt first, to the local server.
#pragma once

#include "ai/language_model/request.h"
#include "ai/language_model/response.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace ai::provider {
class Provider;
}

namespace ai::provider::lm_studio {

// The reader over the streamed reply, or the error of the key check, the model check, the send
// or the service.
scheduler::Task<vara::Result<language_model::LanguageModelResponseStream>> request_language_model(
    const Provider& provider, language_model::LanguageModelRequest request);

}  // namespace ai::provider::lm_studio
