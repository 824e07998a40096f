#include "ai/provider/deep_seek/provider.h"

#include "ai/language_model/authorization.h"
#include "ai/provider/deep_seek/catalogue.h"
#include "ai/provider/open_ai/language_model/chat_completions_api/send.h"
#include "ai/provider/open_ai/language_model/chat_completions_api/xrequest.h"
#include "ai/provider/provider.h"
#include "ai/xurl/percent_encoding.h"
#include "xlog/log/log.h"

namespace ai::provider::deep_seek {

namespace chat = open_ai::chat_completions_api;

scheduler::Task<vara::Result<language_model::LanguageModelResponseStream>> request_language_model(
    const Provider& provider, language_model::LanguageModelRequest request) {
  constexpr std::string_view kTarget = "ai::provider::deep_seek::provider";
  std::string_view key = CO_TRY(language_model::required_api_key(provider));
  auto model = parse_model_id(request.model_id);
  if (!model) co_return chat::invalid_model();
  chat::GenericRequest record = chat::generic_request(request, SharedString::from_static(*model));
  XLOG_DEBUG(kTarget, "request={}", xjson::debug_text(record));
  XLOG_DEBUG(kTarget, "api_url={}", xurl::join_endpoint(provider.api_url(), "v1/chat/completions"));
  co_return co_await chat::send_chat_completions(provider, key, xjson::to_string(record),
                                                 {kTarget, language_model::ErrorRecordKind::ResponseStringError, true});
}

}  // namespace ai::provider::deep_seek
