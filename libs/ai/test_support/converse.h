// A conversation as a user's thread sends it: through the language-model dispatch to a provider
// whose API URL is a loopback server, with every streamed item described as in decode.h.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "ai/language_model/dispatch.h"
#include "ai/provider/provider.h"
#include "ai/test_support/decode.h"
#include "ai/test_support/loopback.h"
#include "http-client/test_support/loopback_server.h"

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

// A reply a service may send and the items the user must see of it.
struct ReplyShape {
  std::string name;
  std::string body;
  std::vector<std::string> items;
  int status = 200;
};

// Sends `request` once per shape to a provider of `kind` whose server answers `path` with the
// shape's body (in writes of 7 bytes; a body over 1 MiB whole) and checks the items, each written
// as `describe` writes it.
inline void expect_reply_items(provider::ProviderKind kind, std::optional<std::string> key, std::string_view path,
                               const language_model::LanguageModelRequest& request,
                               const std::vector<ReplyShape>& shapes, ItemText describe = describe_item,
                               std::string suffix = "") {
  for (const auto& shape : shapes) {
    ProviderAtLoopback at(kind, key, suffix);
    Reply reply = shape.body.size() > (std::size_t{1} << 20) ? Reply::text(shape.body, shape.status)
                                                             : streamed(split(shape.body, 7), shape.status);
    at.server.reply(std::string(path), std::move(reply));
    auto items = http_client::test::block_on(ask(at.provider, request, describe), std::chrono::seconds(60));
    ASSERT_TRUE(items) << shape.name << ": the reply did not end";
    ASSERT_TRUE(*items) << shape.name << ": " << items->error().message();
    EXPECT_EQ(**items, shape.items) << shape.name;
  }
}

// A data line longer than any the program holds: its error ends the reply.
inline std::string oversized_line(std::string_view prefix) {
  std::string line(prefix);
  line.append((std::size_t{64} << 20) + 1, 'a');
  return line + "\n";
}

}  // namespace ai::test
