/*
 * Reduces each decoded chunk to at most one text item and one error, and tells the shared decoder
 * when the reply is complete.
 */
#include "ai/provider/open_router/language_model/response_stream.h"

namespace ai::provider::open_router {

language_model::EventItems OpenRouterReader::read(response::ResponseStream chunk, xresponse::ReplyEnd& end) {
  language_model::EventItems items;
  if (chunk.error) {
    // An error counts as completion, so a body that stops after it adds no second error about a
    // reply cut short.
    end.close();
    items.error = vara::Error(chunk.error->message.str());
  }
  auto& choices = chunk.choices;
  // A finish reason on any choice closes the reply, though only the last choice supplies text.
  for (const auto& choice : choices)
    if (choice.finish_reason) end.close();
  // The empty text beside an error adds nothing.
  if (choices.empty() || !choices.back().delta.content || (items.error && choices.back().delta.content->empty()))
    return items;
  items.item = language_model::LanguageModelResponse{
      std::nullopt, xcontent::Content{xcontent::Content::Text{std::move(*choices.back().delta.content)}}};
  return items;
}

language_model::LanguageModelResponseStream response_stream(http_client::HttpBody body, std::uint16_t status) {
  return language_model::body_response_stream(std::move(body), OpenRouterDecoder(status));
}

}  // namespace ai::provider::open_router
