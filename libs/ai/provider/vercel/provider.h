// The Vercel branch of the language-model dispatch: the key is checked first, the model must be one
// of Vercel's two (sent under the service's name for it), and the conversation goes out as
// Vercel's request, without system prompt or reasoning effort.
#pragma once

#include "ai/language_model/request.h"
#include "ai/language_model/response.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace ai::provider {
class Provider;
}

namespace ai::provider::vercel {

// The reader over the streamed reply, or the error of the key check, the model check, the send
// or the service.
scheduler::Task<vara::Result<language_model::LanguageModelResponseStream>> request_language_model(
    const Provider& provider, language_model::LanguageModelRequest request);

}  // namespace ai::provider::vercel
