/*
 * Picks the text out of decoded events. The decoder hands each event to AnthropicReader::read,
 * which notes whether the reply is whole and returns what item_of makes of the event; neither
 * keeps state between events.
 */
#include "ai/provider/anthropic/language_model/response/response_stream.h"

#include <string>

namespace ai::provider::anthropic::response {
namespace {

Item text_item(SharedString text) {
  return language_model::LanguageModelResponse{std::nullopt,
                                               xcontent::Content{xcontent::Content::Text{std::move(text)}}};
}

// Joins the text blocks with no separator and skips the others: "a", a compaction, "b" gives "ab".
// Without text blocks the item is still made, with empty text.
Item message_start_item(const Message& message) {
  std::string text;
  // Points into message. Used when there is exactly one text block, to pass on its string and not
  // the joined copy.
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
    // An empty opening text still yields an item.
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

language_model::EventItems AnthropicReader::read(ResponseStream event, xresponse::ReplyEnd& end) {
  // An error event counts as a proper end too; otherwise the end of the body would add a second
  // error.
  if (std::holds_alternative<MessageStop>(event) || std::holds_alternative<ErrorEvent>(event)) end.close();
  return {item_of(event), std::nullopt};
}

language_model::LanguageModelResponseStream anthropic_response_stream(http_client::HttpBody body,
                                                                      std::uint16_t status) {
  return language_model::body_response_stream(std::move(body), AnthropicResponseStream(status));
}

}  // namespace ai::provider::anthropic::response
