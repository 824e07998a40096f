/*
 * Turns a language-model request into chat-completions JSON and hands it to the shared sender,
 * whose stream or error is returned unchanged.
 */
#include "ai/provider/lm_studio/provider.h"

#include "ai/provider/open_ai/language_model/chat_completions_api/send.h"
#include "ai/provider/open_ai/language_model/chat_completions_api/xrequest.h"
#include "ai/provider/provider.h"
#include "xlog/log/log.h"

namespace ai::provider::lm_studio {

namespace chat = open_ai::chat_completions_api;

// The request is taken by value and lives in the coroutine frame, but the provider is only
// referenced, so it must outlive the task.
scheduler::Task<vara::Result<language_model::LanguageModelResponseStream>> request_language_model(
    const Provider& provider, language_model::LanguageModelRequest request) {
  constexpr std::string_view kTarget = "ai::provider::lm_studio::provider";
  chat::GenericRequest record = chat::generic_request(request, request.model_id);
  XLOG_DEBUG(kTarget, "request={}", xjson::debug_text(record));
  std::string body = xjson::to_string(record);
  XLOG_DEBUG(kTarget, "request={}", body);
  co_return co_await chat::send_chat_completions(
      provider, std::nullopt, std::move(body), {kTarget, language_model::ErrorRecordKind::ResponseStringError, false});
}

}  // namespace ai::provider::lm_studio
