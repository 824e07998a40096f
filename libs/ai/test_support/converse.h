// A conversation as a user's thread sends it: through the language-model dispatch to a provider
// whose API URL is a loopback server, with every streamed item described as in decode.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ai/language_model/dispatch.h"
#include "ai/provider/provider.h"
#include "ai/test_support/decode.h"
#include "ai/test_support/loopback.h"

namespace ai::test {

// A provider of `kind` over the program's HTTP client, its API URL the server's root with
// `suffix`, holding `key` when one is given.
inline provider::Provider provider_at(provider::ProviderKind kind, const LoopbackServer& server,
                                      std::optional<std::string> key, std::string suffix = "") {
  auto provider = provider::Provider::with_defaults(kind, real_http_client());
  provider.set_api_url(vara::SharedString(server.url(suffix)));
  if (key) provider.set_api_key(vara::SharedString(*key));
  return provider;
}

// A provider of `kind` whose API URL is a loopback server of its own (with `suffix`), holding
// `key` when one is given.
struct ProviderAtLoopback {
  ProviderAtLoopback(provider::ProviderKind kind, std::optional<std::string> key, std::string suffix)
      : provider(provider_at(kind, server, std::move(key), std::move(suffix))) {}
  LoopbackServer server;
  provider::Provider provider;
};

// A request to `model_id` of one user message holding `text`.
inline language_model::LanguageModelRequest asking(std::string_view model_id, std::string_view text) {
  language_model::LanguageModelRequest request;
  request.model_id = vara::SharedString(model_id);
  request.messages = {language_model::UserMessage{xcontent::Content::text(text)}};
  return request;
}

// A text item as "text:" and its text, an error item as "error:" and its message.
inline std::string describe_text(const language_model::LanguageModelResponseStream::Item& item) {
  if (!item) return "error:" + item.error().message();
  return "text:" + item->content->as_text()->text.str();
}

using ItemText = std::string (*)(const language_model::LanguageModelResponseStream::Item&);

// Sends `request` and reads the reply to its end: the request's error, or every item in order,
// as `describe` writes it.
inline scheduler::Task<vara::Result<std::vector<std::string>>> ask(const provider::Provider& provider,
                                                                   language_model::LanguageModelRequest request,
                                                                   ItemText describe = describe_item) {
  auto stream_result = co_await language_model::request_language_model(provider, std::move(request));
  auto stream = CO_TRY(std::move(stream_result));
  std::vector<std::string> items;
  while (auto item = co_await stream.next()) items.push_back(describe(*item));
  co_return items;
}

}  // namespace ai::test
