// The OpenRouter branch of the language-model dispatch: the key is checked first, the
// conversation goes out as OpenRouter's chat request (see language_model/xrequest.h) to the API
// URL + "/api/v1/chat/completions", and a successful reply is read by OpenRouter's stream reader.
#pragma once

#include "ai/language_model/request.h"
#include "ai/language_model/response.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace ai::provider {
class Provider;
}

namespace ai::provider::open_router {

scheduler::Task<vara::Result<language_model::LanguageModelResponseStream>> request_language_model(
    const Provider& provider, language_model::LanguageModelRequest request);

}  // namespace ai::provider::open_router
