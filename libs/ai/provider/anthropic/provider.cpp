#include "ai/provider/anthropic/provider.h"

#include "ai/language_model/authorization.h"
#include "ai/language_model/transport.h"
#include "ai/provider/anthropic/language_model/response/response_stream.h"
#include "ai/provider/anthropic/language_model/xrequest/request.h"
#include "ai/provider/provider.h"
#include "ai/xurl/percent_encoding.h"
#include "xlog/log/log.h"

namespace ai::provider::anthropic {
namespace {

constexpr std::string_view kProviderTarget = "ai::provider::anthropic::provider";
constexpr std::string_view kRecordTarget = "ai::provider::anthropic::language_model::xrequest";

}  // namespace

scheduler::Task<vara::Result<language_model::LanguageModelResponseStream>> request_language_model(
    const Provider& provider, language_model::LanguageModelRequest request) {
  xrequest::Request record = xrequest::build_anthropic_request(request);
  XLOG_DEBUG(kProviderTarget, "request={}", xrequest::debug_text(record));
  std::string_view key = CO_TRY(language_model::required_api_key(provider));
  http_client::HeaderMap headers = CO_TRY(language_model::request_headers(ProviderKind::Anthropic, key));
  std::string body = xrequest::write_request_body(record);
  XLOG_DEBUG(kRecordTarget, "request_body={}", body);

  // g++ 12 destroys a braced temporary in a co_await operand twice: build the post first.
  language_model::JsonPost post{xurl::join_endpoint(provider.api_url(), "/v1/messages"), std::move(headers),
                                std::move(body)};
  auto sent = co_await language_model::send_for_stream(
      provider, std::move(post), language_model::ErrorRecordKind::ResponseError, kProviderTarget, true);
  http_client::Response response = CO_TRY(std::move(sent));
  co_return response::anthropic_response_stream(std::move(response.body), response.status);
}

}  // namespace ai::provider::anthropic
