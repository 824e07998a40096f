#include "ai/provider/open_ai/language_model/chat_completions_api/response_stream.h"

namespace ai::provider::open_ai::chat_completions_api {

using language_model::LanguageModelResponse;

std::optional<language_model::LanguageModelResponseStream::Item> chunk_item(ResponseStream line) {
  if (auto* err = std::get_if<Err>(&line)) return tl::unexpected(vara::Error(err->error.message.str()));
  auto& chunk = std::get<Ok>(line);
  if (chunk.choices.empty()) return std::nullopt;
  auto& delta = chunk.choices.back().delta;
  if (!delta || !delta->content) return std::nullopt;
  return LanguageModelResponse{std::nullopt, xcontent::Content{xcontent::Content::Text{std::move(*delta->content)}}};
}

language_model::LanguageModelResponseStream response_stream(http_client::HttpBody body) {
  return language_model::body_response_stream(std::move(body), ChatCompletionsDecoder{});
}

}  // namespace ai::provider::open_ai::chat_completions_api
