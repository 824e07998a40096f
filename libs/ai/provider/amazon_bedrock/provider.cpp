#include "ai/provider/amazon_bedrock/provider.h"

#include "ai/language_model/authorization.h"
#include "ai/language_model/transport.h"
#include "ai/provider/amazon_bedrock/language_model/response/response_stream.h"
#include "ai/provider/amazon_bedrock/language_model/xrequest/request.h"
#include "ai/provider/amazon_bedrock/response_error.h"
#include "ai/provider/provider.h"
#include "ai/xresponse/response_error.h"
#include "xlog/log/log.h"

namespace ai::provider::amazon_bedrock {
namespace {

constexpr std::string_view kProviderTarget = "ai::provider::amazon_bedrock::provider";
constexpr std::string_view kRecordTarget = "ai::provider::amazon_bedrock::language_model::xrequest";

}  // namespace

scheduler::Task<vara::Result<ai::language_model::LanguageModelResponseStream>> request_language_model(
    const Provider& provider, ai::language_model::LanguageModelRequest request) {
  auto record = language_model::xrequest::build_bedrock_request(request);
  XLOG_DEBUG(kProviderTarget, "request={}", language_model::xrequest::debug_text(record));
  std::string_view key = CO_TRY(ai::language_model::required_api_key(provider));
  std::string url = language_model::xrequest::endpoint(provider.api_url(), record);
  XLOG_DEBUG(kRecordTarget, "api_url={}", url);
  std::string body = language_model::xrequest::write_request_body(record);
  XLOG_DEBUG(kRecordTarget, "request_body={}", body);
  http_client::HeaderMap headers = CO_TRY(ai::language_model::request_headers(ProviderKind::AmazonBedrock, key));

  ai::language_model::JsonPost post{std::move(url), std::move(headers), std::move(body)};
  auto sent = co_await ai::language_model::send_json_post(provider, std::move(post));
  http_client::Response response = CO_TRY(std::move(sent));
  XLOG_DEBUG(kProviderTarget, "http_response.status={}", response.status);
  if (!xresponse::is_success(response.status)) {
    auto error = co_await bedrock_response_error(std::move(response));
    co_return vara::Unexpected(std::move(error));
  }
  co_return language_model::response::amazon_bedrock_response_stream(std::move(response.body), response.status);
}

}  // namespace ai::provider::amazon_bedrock
