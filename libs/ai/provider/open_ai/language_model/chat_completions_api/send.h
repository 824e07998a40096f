// The one exchange of every chat-completions provider: POST the written record to the
// provider's API URL + "/v1/chat/completions" with its headers (the key as "Authorization:
// Bearer" where the provider takes one), and answer the reader over a successful reply or the
// service's error text. Each provider module checks its key and model and writes its own log
// lines before it calls this.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ai/language_model/response.h"
#include "ai/language_model/transport.h"
#include "ai/provider/provider.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace ai::provider::open_ai::chat_completions_api {

struct ChatCompletionsSend {
  std::string_view log_target;  // the provider module's
  language_model::ErrorRecordKind errors;
  bool log_status;  // "http_response.status=" at debug level
};

scheduler::Task<vara::Result<language_model::LanguageModelResponseStream>> send_chat_completions(
    const Provider& provider, std::optional<std::string_view> api_key, std::string body, ChatCompletionsSend how);

// "api request should be valid", caused by `cause`: a model id outside the provider's list.
vara::Unexpected invalid_model(std::string cause = "model id should be valid");

}  // namespace ai::provider::open_ai::chat_completions_api
