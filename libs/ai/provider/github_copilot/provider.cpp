#include "ai/provider/github_copilot/provider.h"

#include "ai/language_model/authorization.h"
#include "ai/provider/github_copilot/catalogue.h"
#include "ai/provider/open_ai/language_model/chat_completions_api/send.h"
#include "ai/provider/open_ai/language_model/chat_completions_api/xrequest.h"
#include "ai/provider/provider.h"
#include "xlog/log/log.h"

namespace ai::provider::github_copilot {

namespace chat = open_ai::chat_completions_api;

scheduler::Task<vara::Result<language_model::LanguageModelResponseStream>> request_language_model(
    const Provider& provider, language_model::LanguageModelRequest request) {
  constexpr std::string_view kTarget = "ai::provider::github_copilot::provider";
  auto model = parse_model_id(request.model_id);
  if (!model) co_return chat::invalid_model();
  chat::GenericRequest record = chat::generic_request(request, SharedString::from_static(*model));
  XLOG_DEBUG(kTarget, "request={}", xjson::debug_text(record));
  std::string_view key = CO_TRY(language_model::required_api_key(provider));
  std::string body = xjson::to_string(record);
  XLOG_DEBUG("ai::provider::open_ai::language_model::chat_completions_api::xrequest", "request={}", body);
  co_return co_await chat::send_chat_completions(provider, key, std::move(body),
                                                 {kTarget, language_model::ErrorRecordKind::ResponseError, true});
}

}  // namespace ai::provider::github_copilot
