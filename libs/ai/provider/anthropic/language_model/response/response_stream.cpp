#include "ai/provider/anthropic/language_model/response/response_stream.h"

#include <string>

#include "ai/language_model/body_stream.h"

namespace ai::provider::anthropic::response {
namespace {

Item text_item(SharedString text) {
  return language_model::LanguageModelResponse{std::nullopt,
                                               xcontent::Content{xcontent::Content::Text{std::move(text)}}};
}

Item message_start_item(const Message& message) {
  std::string text;
  const SharedString* only = nullptr;
  std::size_t pieces = 0;
  for (const auto& block : message.content) {
    const auto* piece = std::get_if<TextBlock<InContent>>(&block);
    if (!piece) continue;
    if (pieces++ == 0) only = &piece->text;
    text += piece->text.view();
  }
  // A message that already starts with text delivers it: dropping it would lose part of the reply.
  return text_item(pieces == 1 ? *only : SharedString(text));
}

}  // namespace

std::optional<Item> item_of(const ResponseStream& event) {
  if (const auto* start = std::get_if<MessageStart>(&event)) return message_start_item(start->message);
  if (const auto* start = std::get_if<ContentBlockStart>(&event)) {
    if (const auto* text = std::get_if<TextBlock<InContentBlock>>(&start->content_block)) return text_item(text->text);
    return std::nullopt;
  }
  if (const auto* delta = std::get_if<ContentBlockDelta>(&event)) {
    if (const auto* text = std::get_if<TextDelta>(&delta->delta)) return text_item(text->text);
    return std::nullopt;
  }
  if (const auto* error = std::get_if<ErrorEvent>(&event))
    return tl::unexpected(vara::Error(error->error.message.str()));
  return std::nullopt;
}

xresponse::Poll<Item> AnthropicResponseStream::next() {
  for (;;) {
    auto event = events_.next();
    if (event.is_pending()) return xresponse::Poll<Item>::pending();
    if (event.is_end()) return xresponse::Poll<Item>::end();
    if (!event.value()) return xresponse::Poll<Item>::ready(tl::unexpected(std::move(event.value()).error()));
    if (auto item = item_of(*event.value())) return xresponse::Poll<Item>::ready(std::move(*item));
  }
}

language_model::LanguageModelResponseStream anthropic_response_stream(http_client::HttpBody body) {
  return language_model::body_response_stream(std::move(body), AnthropicResponseStream{});
}

}  // namespace ai::provider::anthropic::response
