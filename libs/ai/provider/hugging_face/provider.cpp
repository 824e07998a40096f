/*
 * Turns a conversation into a streaming POST to the Hugging Face responses endpoint and hands back
 * the reply as a stream of items. The record is built and the key looked up first, so a missing
 * key ends the call before anything is sent. A failed send is returned as an error, while an
 * accepted reply goes on to the stream reader.
 */
#include "ai/provider/hugging_face/provider.h"

#include "ai/language_model/authorization.h"
#include "ai/language_model/transport.h"
#include "ai/provider/hugging_face/language_model/responses_api/response_stream.h"
#include "ai/provider/hugging_face/language_model/responses_api/xrequest.h"
#include "ai/provider/provider.h"
#include "ai/xurl/percent_encoding.h"
#include "xlog/log/log.h"

namespace ai::provider::hugging_face {

scheduler::Task<vara::Result<language_model::LanguageModelResponseStream>> request_language_model(
    const Provider& provider, language_model::LanguageModelRequest request) {
  constexpr std::string_view kTarget = "ai::provider::hugging_face::provider";
  constexpr std::string_view kRecordTarget = "ai::provider::hugging_face::language_model::responses_api::xrequest";
  responses_api::Request record = responses_api::hugging_face_request(request);
  XLOG_DEBUG(kTarget, "api_url={}", provider.api_url());
  XLOG_DEBUG(kTarget, "request.model={}", record.model);
  std::string_view key = CO_TRY(language_model::required_api_key(provider));
  std::string url = xurl::join_endpoint(provider.api_url(), "v1/responses");
  XLOG_DEBUG(kRecordTarget, "api_url={}", url);
  std::string body = xjson::to_string(record);
  XLOG_DEBUG(kRecordTarget, "request_body={}", body);
  auto headers = CO_TRY(language_model::request_headers(ProviderKind::HuggingFace, key));
  // g++ 12 destroys a braced temporary in a co_await operand twice: build the post first.
  language_model::JsonPost post{std::move(url), std::move(headers), std::move(body)};
  auto sent = co_await language_model::send_for_stream(
      provider, std::move(post), language_model::ErrorRecordKind::ResponseStringError, kTarget, true);
  auto response = CO_TRY(std::move(sent));
  // The status travels with the body so that a success which is no event stream can be named in
  // the error item, as in "204 No Content".
  co_return responses_api::response_stream(std::move(response.body), response.status);
}

}  // namespace ai::provider::hugging_face
