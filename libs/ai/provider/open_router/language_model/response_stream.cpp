#include "ai/provider/open_router/language_model/response_stream.h"

namespace ai::provider::open_router {

std::optional<language_model::LanguageModelResponseStream::Item> chunk_item(response::ResponseStream chunk) {
  auto& choices = chunk.choices;
  if (choices.empty() || !choices.back().delta.content) return std::nullopt;
  return language_model::LanguageModelResponse{
      std::nullopt, xcontent::Content{xcontent::Content::Text{std::move(*choices.back().delta.content)}}};
}

language_model::LanguageModelResponseStream response_stream(http_client::HttpBody body) {
  return language_model::body_response_stream(std::move(body), OpenRouterDecoder{});
}

}  // namespace ai::provider::open_router
