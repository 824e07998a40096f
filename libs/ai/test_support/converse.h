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

// Sends `request` and reads the reply to its end: the request's error, or every item in order.
inline scheduler::Task<vara::Result<std::vector<std::string>>> ask(const provider::Provider& provider,
                                                                   language_model::LanguageModelRequest request) {
  auto stream_result = co_await language_model::request_language_model(provider, std::move(request));
  auto stream = CO_TRY(std::move(stream_result));
  std::vector<std::string> items;
  while (auto item = co_await stream.next()) items.push_back(describe_item(*item));
  co_return items;
}

}  // namespace ai::test
