// The Amazon Bedrock branch of the language-model dispatch: the conversation posted to the
// Converse stream endpoint (api_url + "/model/" + percent-encoded model + "/converse-stream")
// and its event-stream reply read by the Bedrock stream reader.
#pragma once

#include "ai/language_model/request.h"
#include "ai/language_model/response.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace ai::provider {
class Provider;
}

namespace ai::provider::amazon_bedrock {

// The reader over the reply, or the error: the missing-key text (checked once the record is
// built), a URL that does not parse, a transport failure, or the service's error message.
scheduler::Task<vara::Result<ai::language_model::LanguageModelResponseStream>> request_language_model(
    const Provider& provider, ai::language_model::LanguageModelRequest request);

}  // namespace ai::provider::amazon_bedrock
