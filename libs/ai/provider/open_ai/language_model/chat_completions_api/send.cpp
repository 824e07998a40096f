/*
 * Posts one request and puts the stream reader over the reply's body. A failure while building the
 * headers or sending returns early as the task's error, so a caller that gets a stream knows the
 * service accepted the request.
 */
#include "ai/provider/open_ai/language_model/chat_completions_api/send.h"

#include "ai/language_model/authorization.h"
#include "ai/provider/open_ai/language_model/chat_completions_api/response_stream.h"
#include "ai/xurl/percent_encoding.h"

namespace ai::provider::open_ai::chat_completions_api {

scheduler::Task<vara::Result<language_model::LanguageModelResponseStream>> send_chat_completions(
    const Provider& provider, std::optional<std::string_view> api_key, std::string body, ChatCompletionsSend how) {
  auto headers = CO_TRY(language_model::request_headers(provider.kind(), api_key));
  // g++ 12 destroys a braced temporary in a co_await operand twice: build the post first.
  language_model::JsonPost post{xurl::join_endpoint(provider.api_url(), "v1/chat/completions"), std::move(headers),
                                std::move(body)};
  auto sent =
      co_await language_model::send_for_stream(provider, std::move(post), how.errors, how.log_target, how.log_status);
  auto response = CO_TRY(std::move(sent));
  co_return response_stream(std::move(response.body), response.status);
}

vara::Unexpected invalid_model(std::string cause) {
  // The given cause is wrapped by the context, so `message()` reads "api request should be valid"
  // and the cause is found under `causes()`.
  return vara::fail(vara::Error(std::move(cause)).context("api request should be valid"));
}

}  // namespace ai::provider::open_ai::chat_completions_api
