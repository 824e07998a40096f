// The Hugging Face branch of the language-model dispatch: the conversation goes out as the
// responses request (language_model/responses_api/xrequest.h) to the API URL + "/v1/responses"
// once the key is found, and a successful reply is read by the responses stream reader.
#pragma once

#include "ai/language_model/request.h"
#include "ai/language_model/response.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace ai::provider {
class Provider;
}

namespace ai::provider::hugging_face {

scheduler::Task<vara::Result<language_model::LanguageModelResponseStream>> request_language_model(
    const Provider& provider, language_model::LanguageModelRequest request);

}  // namespace ai::provider::hugging_face
