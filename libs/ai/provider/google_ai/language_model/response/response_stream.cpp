#include "ai/provider/google_ai/language_model/response/response_stream.h"

#include <array>
#include <string>

#include "ai/language_model/body_stream.h"
#include "vara/text/text.h"
#include "xjson/describe/context.h"
#include "xlog/log/log.h"

namespace ai::provider::google_ai::language_model::response {
namespace {

constexpr std::string_view kTarget = "ai::provider::google_ai::language_model::response::response_stream";
constexpr std::size_t kLoggedLine = 1024;
constexpr std::string_view kDataPrefix = "data: ";

// The finish reasons of a candidate that the service stopped for safety or policy.
constexpr std::array<std::string_view, 6> kSafetyStops = {"SAFETY", "PROHIBITED_CONTENT", "BLOCKLIST",
                                                          "SPII",   "IMAGE_SAFETY",       "IMAGE_PROHIBITED_CONTENT"};

std::string quoted(std::string_view text) {
  std::string out;
  xjson::append_debug_quoted(out, text);
  return out;
}

bool is_safety_stop(std::string_view reason) {
  for (std::string_view stop : kSafetyStops)
    if (reason == stop) return true;
  return false;
}

vara::Error refusal(std::string_view what, std::string_view reason, const std::optional<SharedString>& message) {
  std::string text = std::string(what) + " (" + std::string(reason) + ")";
  if (message && !message->empty()) text += ": " + message->str();
  return vara::Error(std::move(text));
}

// A content still a single text first becomes a list whose first part is that text.
void append(xcontent::Content& content, xcontent::Part part) {
  if (const auto* text = content.as_text())
    content = xcontent::Content::parts({xcontent::Part{xcontent::Part::Text{text->text}}});
  std::get<xcontent::Content::Parts>(content.value).push_back(std::move(part));
}

}  // namespace

ai::language_model::LanguageModelResponse item_of(const Response& chunk) {
  ai::language_model::LanguageModelResponse item;
  if (!chunk.candidates) return item;
  for (const auto& candidate : *chunk.candidates) {
    if (!candidate.content) continue;
    xcontent::Content content = message_content_from_google_content(*candidate.content);
    if (!item.content) {
      item.content = std::move(content);
    } else if (const auto* parts = content.as_parts()) {
      for (const auto& part : *parts) append(*item.content, part);
    } else {
      append(*item.content, xcontent::Part{xcontent::Part::Text{content.as_text()->text}});
    }
  }
  return item;
}

std::optional<vara::Error> refusal_of(const Response& chunk) {
  if (chunk.prompt_feedback && chunk.prompt_feedback->block_reason)
    return refusal("The prompt was blocked", *chunk.prompt_feedback->block_reason,
                   chunk.prompt_feedback->block_reason_message);
  if (!chunk.candidates) return std::nullopt;
  for (const auto& candidate : *chunk.candidates)
    if (candidate.finish_reason && is_safety_stop(*candidate.finish_reason))
      return refusal("The response was stopped", *candidate.finish_reason, candidate.finish_message);
  return std::nullopt;
}

xresponse::Poll<Item> GoogleAIResponseStream::next() {
  if (refusal_) {
    vara::Error error = std::move(*refusal_);
    refusal_.reset();
    return xresponse::Poll<Item>::ready(tl::unexpected(std::move(error)));
  }
  for (;;) {
    auto line = lines_.next();
    if (line.is_pending()) return xresponse::Poll<Item>::pending();
    if (line.is_end()) return xresponse::Poll<Item>::end();
    if (!line.value()) {
      XLOG_ERROR(kTarget, "Error from server, error={}", line.value().error());
      return xresponse::Poll<Item>::ready(tl::unexpected(vara::Error("Unexpected error from server")));
    }
    std::string_view text = *line.value();
    XLOG_DEBUG(kTarget, "text={}", vara::truncate_with_ellipsis(text, kLoggedLine));
    if (!text.starts_with(kDataPrefix)) continue;
    text.remove_prefix(kDataPrefix.size());
    auto chunk = xjson::from_str<Response>(text);
    if (!chunk) {
      XLOG_ERROR(kTarget, "Invalid response format, error={}, text={}", quoted(chunk.error().message()), quoted(text));
      return xresponse::Poll<Item>::ready(tl::unexpected(vara::Error("Unexpected error: Invalid response format")));
    }
    XLOG_DEBUG(kTarget, "response={}", xjson::debug_text(*chunk));
    auto item = item_of(*chunk);
    auto refused = refusal_of(*chunk);
    if (refused && !item.content) return xresponse::Poll<Item>::ready(tl::unexpected(std::move(*refused)));
    refusal_ = std::move(refused);
    return xresponse::Poll<Item>::ready(std::move(item));
  }
}

ai::language_model::LanguageModelResponseStream google_ai_response_stream(http_client::HttpBody body) {
  return ai::language_model::body_response_stream(std::move(body), GoogleAIResponseStream{});
}

}  // namespace ai::provider::google_ai::language_model::response
