// The Ollama branch of the language-model dispatch and the local model listing. The request goes
// to the Ollama client's chat call with the whole conversation as text (the server takes no
// images here, and no system prompt, penalty other than repetition, token limit, reasoning or web
// search); each line of the reply becomes one text item.
#pragma once

#include <vector>

#include "ai/language_model/request.h"
#include "ai/language_model/response.h"
#include "ai/provider/model_entry.h"
#include "ai/provider/ollama/client.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace ai::provider {
class Provider;
}

namespace ai::provider::ollama {

// Every message in order, each as its text (text parts joined with two line feeds); the
// sampling options temperature, top_p, top_k and, from the frequency penalty, repeat_penalty.
ChatRequest chat_request(const language_model::LanguageModelRequest& request);

// Sends the request with the provider's Ollama client to its api_url. A transport failure or an
// error status fails with the client's error; otherwise the stream of the reply, one text item
// per line, an error item per failed line.
scheduler::Task<vara::Result<language_model::LanguageModelResponseStream>> request_language_model(
    const Provider& provider, language_model::LanguageModelRequest request);

// The local server's models as language entries, in the server's order.
scheduler::Task<vara::Result<std::vector<ModelEntry>>> request_models(const Provider& provider);

}  // namespace ai::provider::ollama
