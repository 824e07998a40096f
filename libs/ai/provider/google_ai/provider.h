// The Google AI branch of the language-model dispatch: the conversation posted to the streaming
// generate-content endpoint (api_url + "/models/" + model + ":streamGenerateContent?alt=sse") and
// its reply read by the Google stream reader.
#pragma once

#include "ai/language_model/request.h"
#include "ai/language_model/response.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace ai::provider {
class Provider;
}

namespace ai::provider::google_ai {

// The reader over the reply, or the error: the missing-key text (checked first), "Matching
// variant not found" for a model outside the catalogue, a URL that does not parse, a transport
// failure, or the service's error message.
scheduler::Task<vara::Result<ai::language_model::LanguageModelResponseStream>> request_language_model(
    const Provider& provider, ai::language_model::LanguageModelRequest request);

}  // namespace ai::provider::google_ai
