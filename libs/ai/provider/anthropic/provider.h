// The Anthropic branch of the language-model dispatch: the conversation sent to the Messages API
// (api_url + "/v1/messages") and its streamed reply read by the Anthropic stream reader.
#pragma once

#include "ai/language_model/request.h"
#include "ai/language_model/response.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace ai::provider {
class Provider;
}

namespace ai::provider::anthropic {

// The reader over the reply, or the error: the missing-key text (checked once the record is
// built), a URL that does not parse, a transport failure, or the service's error message.
scheduler::Task<vara::Result<language_model::LanguageModelResponseStream>> request_language_model(
    const Provider& provider, language_model::LanguageModelRequest request);

}  // namespace ai::provider::anthropic
