/*
 * Builds the speak button's request and posts it through the shared media helpers. The provider is
 * checked first; then bearer makes the Authorization value, send posts the JSON, and
 * bytes_response turns the reply into the body handed to the caller.
 */
#include "ai/speech_model/speech_model.h"

#include <utility>

#include "ai/media/exchange.h"
#include "ai/xurl/percent_encoding.h"
#include "xlog/log/log.h"

namespace ai::speech_model {

namespace {
constexpr const char* kTarget = "ai::provider::open_ai::provider";
}  // namespace

provider::open_ai::SpeechRequest speech_request_for(std::string text) {
  provider::open_ai::SpeechRequest request;
  request.model = kSpeechModel;
  request.input = std::move(text);
  request.voice = provider::open_ai::SpeechVoice::Alloy;
  request.response_format = provider::open_ai::SpeechFormat::Mp3;
  return request;
}

scheduler::Task<vara::Result<http_client::HttpBody>> request_speech(provider::Provider provider,
                                                                    provider::open_ai::SpeechRequest request) {
  // The kind is tested before the key, so an Anthropic provider without a key reports that speech
  // is unsupported instead of asking for a key.
  if (provider.kind() != provider::ProviderKind::OpenAI)
    co_return vara::fail("{} does not support speech request", provider.name().view());
  if (!provider.api_key())
    co_return vara::fail(vara::Error(provider::missing_key_message(provider.name().view()).str()));
  XLOG_DEBUG(kTarget, "request={}", xjson::debug_text(request));

  http_client::HeaderMap headers;
  headers.append("Content-Type", "application/json");
  // A failure to build the header value ends the task here, before the send.
  headers.append("Authorization", CO_TRY(media::bearer(provider.api_key()->view())));
  auto sent_result = co_await media::send(provider, "POST", xurl::join_endpoint(provider.api_url(), "v1/audio/speech"),
                                          std::move(headers), http_client::HttpBody::bytes(xjson::to_string(request)));
  auto sent = CO_TRY(std::move(sent_result));
  co_return co_await media::bytes_response(std::move(sent));
}

}  // namespace ai::speech_model
