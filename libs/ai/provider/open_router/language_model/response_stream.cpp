#include "ai/provider/open_router/language_model/response_stream.h"

#include "ai/language_model/body_stream.h"

namespace ai::provider::open_router {

xresponse::Poll<OpenRouterDecoder::Item> OpenRouterDecoder::next() {
  for (;;) {
    auto line = events_.next();
    if (!line.is_ready()) return line.is_end() ? xresponse::Poll<Item>::end() : xresponse::Poll<Item>::pending();
    if (!line.value()) return xresponse::Poll<Item>::ready(tl::unexpected(std::move(line.value()).error()));
    auto& choices = line.value()->choices;
    if (choices.empty() || !choices.back().delta.content) continue;
    return xresponse::Poll<Item>::ready(language_model::LanguageModelResponse{
        std::nullopt, xcontent::Content{xcontent::Content::Text{std::move(*choices.back().delta.content)}}});
  }
}

language_model::LanguageModelResponseStream response_stream(http_client::HttpBody body) {
  return language_model::body_response_stream(std::move(body), OpenRouterDecoder{});
}

}  // namespace ai::provider::open_router
