/*
 * Gives at most one item per decoded line, an error or the chunk's text, and marks the reply
 * complete through the shared `end` as it goes.
 */
#include "ai/provider/open_ai/language_model/chat_completions_api/response_stream.h"

namespace ai::provider::open_ai::chat_completions_api {

using language_model::LanguageModelResponse;

language_model::EventItems ChatCompletionsReader::read(StreamLine&& line, xresponse::ReplyEnd& end) {
  if (auto* err = std::get_if<Err>(&line)) {
    end.close();
    return {std::nullopt, vara::Error(err->error.message.str())};
  }
  auto& chunk = std::get<ChunkText>(line);
  if (!chunk.has_choices) return {};
  // Closing comes before the content check, so a final chunk without text, such as one with an
  // empty delta and "stop", still completes the reply.
  if (chunk.finished) end.close();
  if (!chunk.content) return {};
  // Built in place: an aggregate initialisation of the items clears all of their bytes first.
  language_model::EventItems items;
  items.item.emplace(
      LanguageModelResponse{std::nullopt, xcontent::Content{xcontent::Content::Text{std::move(*chunk.content)}}});
  return items;
}

language_model::LanguageModelResponseStream response_stream(http_client::HttpBody body, std::uint16_t status) {
  return language_model::body_response_stream(std::move(body), ChatCompletionsDecoder(status));
}

}  // namespace ai::provider::open_ai::chat_completions_api
