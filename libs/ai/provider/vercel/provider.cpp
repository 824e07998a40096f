/*
 * Sends a conversation to Vercel through the OpenAI chat-completions code, with a request shape of
 * its own. Key, model, body and send follow in that order, and a failure in the first two ends the
 * task, so the send is reached only with a key and a known model.
 */
#include "ai/provider/vercel/provider.h"

#include "ai/language_model/authorization.h"
#include "ai/provider/open_ai/language_model/chat_completions_api/send.h"
#include "ai/provider/open_ai/language_model/chat_completions_api/xrequest.h"
#include "ai/provider/provider.h"
#include "ai/provider/vercel/catalogue.h"
#include "xlog/log/log.h"

namespace ai::provider::vercel {

namespace chat = open_ai::chat_completions_api;

scheduler::Task<vara::Result<language_model::LanguageModelResponseStream>> request_language_model(
    const Provider& provider, language_model::LanguageModelRequest request) {
  constexpr std::string_view kTarget = "ai::provider::vercel::provider";
  std::string_view key = CO_TRY(language_model::required_api_key(provider));
  auto model = request_model_name(request.model_id);
  if (!model) co_return chat::invalid_model("Matching variant not found");
  // from_static fits here because the name points into the constant model table, not into the
  // request.
  std::string body = xjson::to_string(chat::vercel_request(request, SharedString::from_static(*model)));
  XLOG_DEBUG(kTarget, "request={}", body);
  co_return co_await chat::send_chat_completions(provider, key, std::move(body),
                                                 {kTarget, language_model::ErrorRecordKind::ResponseError, false});
}

}  // namespace ai::provider::vercel
