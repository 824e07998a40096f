/*
 * Carries one conversation from request to reply stream: key check, mapping, serialization,
 * headers, sending, then the reader over the reply body. Each fallible step returns its error at
 * once, so a missing key ends the call before anything is built or sent.
 */
#include "ai/provider/open_router/provider.h"

#include "ai/language_model/authorization.h"
#include "ai/language_model/transport.h"
#include "ai/provider/open_router/language_model/response_stream.h"
#include "ai/provider/open_router/language_model/xrequest.h"
#include "ai/provider/provider.h"
#include "ai/xurl/percent_encoding.h"
#include "xlog/log/log.h"

namespace ai::provider::open_router {

// As a coroutine it holds `provider` by reference, so the caller must keep the provider alive
// until the task ends; the request is taken by value and lives in the coroutine itself.
scheduler::Task<vara::Result<language_model::LanguageModelResponseStream>> request_language_model(
    const Provider& provider, language_model::LanguageModelRequest request) {
  constexpr std::string_view kTarget = "ai::provider::open_router::provider";
  std::string_view key = CO_TRY(language_model::required_api_key(provider));
  Request record = open_router_request(request);
  XLOG_DEBUG(kTarget, "request={}", xjson::debug_text(record));
  std::string body = xjson::to_string(record);
  XLOG_DEBUG("ai::provider::open_router::language_model::xrequest", "request_body={}", body);
  auto headers = CO_TRY(language_model::request_headers(ProviderKind::OpenRouter, key));
  // g++ 12 destroys a braced temporary in a co_await operand twice: build the post first.
  language_model::JsonPost post{xurl::join_endpoint(provider.api_url(), "api/v1/chat/completions"), std::move(headers),
                                std::move(body)};
  auto sent = co_await language_model::send_for_stream(provider, std::move(post),
                                                       language_model::ErrorRecordKind::ResponseError, kTarget, true);
  auto response = CO_TRY(std::move(sent));
  co_return response_stream(std::move(response.body), response.status);
}

}  // namespace ai::provider::open_router
