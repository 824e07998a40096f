// A provider of one kind whose API URL is a loopback server the test starts, and the items of a
// language-model request sent to it through the dispatch, as the chat engine would read them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ai/language_model/dispatch.h"
#include "ai/provider/provider.h"
#include "ai/test_support/loopback.h"

namespace ai::test {

struct ProviderFixture {
  // With `key` stored (none: no key), the API URL the server's address followed by `suffix`.
  ProviderFixture(provider::ProviderKind kind, std::optional<std::string> key, std::string suffix = "")
      : provider(provider::Provider::with_defaults(kind, real_http_client())) {
    provider.set_api_url(vara::SharedString(server.url(suffix)));
    if (key) provider.set_api_key(vara::SharedString(*key));
  }
  LoopbackServer server;
  provider::Provider provider;
};

using ItemText = std::string (*)(const language_model::LanguageModelResponseStream::Item&);

// The request's items, each as `describe` writes it, or the error of the request itself.
inline scheduler::Task<vara::Result<std::vector<std::string>>> collect_items(
    const provider::Provider& provider, language_model::LanguageModelRequest request, ItemText describe) {
  auto stream = co_await language_model::request_language_model(provider, std::move(request));
  if (!stream) co_return vara::Unexpected(std::move(stream).error());
  std::vector<std::string> items;
  while (auto item = co_await stream->next()) items.push_back(describe(*item));
  co_return items;
}

}  // namespace ai::test
