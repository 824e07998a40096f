// The OpenAI branch of the language-model dispatch: a conversation sent through the Responses
// API. The conversation is chained on the server through "previous_response_id", the id of the
// newest reply that has one; the messages after that reply (normally the new user message alone)
// go as input items, and with no such reply the whole conversation does. When the service no
// longer knows the previous response (the thread's earlier replies came from another service, or
// the stored response has expired), the request is sent once more with the whole conversation.
// The system prompt goes as instructions; temperature (rescaled to 0..2), top p and the output
// token limit are passed on; "tools" holds the image generation tool for the models that take it
// and the web search tool when web search is on.
#pragma once

#include "ai/language_model/request.h"
#include "ai/language_model/response.h"
#include "ai/provider/open_ai/language_model/responses_api/xrequest/request.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace ai::provider {
class Provider;
}

namespace ai::provider::open_ai::responses_api {

// Whether the conversation is chained to the newest reply with an id or sent whole.
enum class History : std::uint8_t { Chained, Whole };

// The request record. Fails with "api request should be valid" (cause "model id should be
// valid") when the model is not one of OpenAI's language models.
vara::Result<xrequest::Request> build_request(const language_model::LanguageModelRequest& request, History history);

// Sends the request to the provider's api_url + "/v1/responses" and answers the reader over the
// reply, or the error: the missing-key text, a transport failure, or the service's error message.
scheduler::Task<vara::Result<language_model::LanguageModelResponseStream>> request_language_model(
    const Provider& provider, language_model::LanguageModelRequest request);

}  // namespace ai::provider::open_ai::responses_api
