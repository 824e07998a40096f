/*
 * Sends one conversation to Google AI and hands back a reader over the streamed reply. A request
 * passes through the key check, the model lookup, the record, the URL and headers, and the post,
 * and the first failure ends the task with that error. Once the response is there, its status
 * decides whether the body goes to the stream reader or to the error reader.
 */
#include "ai/provider/google_ai/provider.h"

#include "ai/language_model/authorization.h"
#include "ai/language_model/transport.h"
#include "ai/provider/google_ai/language_model/response/response_stream.h"
#include "ai/provider/google_ai/language_model/xrequest/request.h"
#include "ai/provider/google_ai/response_error.h"
#include "ai/provider/provider.h"
#include "ai/xresponse/response_error.h"
#include "ai/xurl/percent_encoding.h"
#include "xlog/log/log.h"

namespace ai::provider::google_ai {
namespace {

constexpr std::string_view kTarget = "ai::provider::google_ai::provider";

}  // namespace

// The provider is held by reference across the suspensions, so it must outlive the task; the
// request is taken by value and lives in the coroutine itself.
scheduler::Task<vara::Result<ai::language_model::LanguageModelResponseStream>> request_language_model(
    const Provider& provider, ai::language_model::LanguageModelRequest request) {
  std::string_view key = CO_TRY(ai::language_model::required_api_key(provider));
  const GoogleAIModel* model = CO_TRY(parse_google_ai_model(request.model_id));
  auto record = language_model::xrequest::build_google_ai_request(request, *model);
  std::string url =
      xurl::join_endpoint(provider.api_url(), "models/" + std::string(model->id) + ":streamGenerateContent?alt=sse");
  // Has to come before the post is put together, which moves the URL away.
  XLOG_DEBUG(kTarget, "request={}, api_url={}", language_model::xrequest::debug_text(record), url);
  http_client::HeaderMap headers = CO_TRY(ai::language_model::request_headers(ProviderKind::GoogleAI, key));

  ai::language_model::JsonPost post{std::move(url), std::move(headers),
                                    language_model::xrequest::write_request_body(record)};
  auto sent = co_await ai::language_model::send_json_post(provider, std::move(post));
  http_client::Response response = CO_TRY(std::move(sent));
  XLOG_DEBUG(kTarget, "http_response.status={}", response.status);
  // Each branch moves the body on to a single reader, so it cannot be read again here.
  if (!xresponse::is_success(response.status)) {
    auto error = co_await google_ai_response_error(std::move(response));
    co_return vara::Unexpected(std::move(error));
  }
  co_return language_model::response::google_ai_response_stream(std::move(response.body), response.status);
}

}  // namespace ai::provider::google_ai
