/*
 * Turns a provider-independent request into the body of an Anthropic Messages call and writes it
 * as JSON. The builder settles thinking first, because both the output limit and the sampling
 * values depend on it. Messages are then converted one by one, with text and images becoming
 * content parts and empty messages dropped. No state is kept between calls.
 */
#include "ai/provider/anthropic/language_model/xrequest/request.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace ai::provider::anthropic::xrequest {
namespace {

using language_model::LanguageModelRequest;
using language_model::ReasoningEffort;

// These models choose their own thinking budget.
constexpr std::array<std::string_view, 5> kAdaptiveThinking = {
    "claude-opus-4-6", "claude-sonnet-4-6", "claude-opus-4-5", "claude-sonnet-4-5", "claude-haiku-4-5"};

struct Ceiling {
  std::string_view model;
  std::int64_t tokens;
};
// Names are compared whole, so a dated name and its short alias each need a row.
constexpr std::array<Ceiling, 14> kCeilings = {{
    {"claude-opus-4-6", 128000},
    {"claude-sonnet-4-6", 128000},
    {"claude-opus-4-5-20251101", 64000},
    {"claude-opus-4-5", 64000},
    {"claude-sonnet-4-5-20250929", 64000},
    {"claude-sonnet-4-5", 64000},
    {"claude-haiku-4-5-20251001", 64000},
    {"claude-haiku-4-5", 64000},
    {"claude-opus-4-1-20250805", 32000},
    {"claude-opus-4-1", 32000},
    {"claude-opus-4-20250514", 32000},
    {"claude-opus-4-0", 32000},
    {"claude-sonnet-4-20250514", 64000},
    {"claude-sonnet-4-0", 64000},
}};
constexpr std::int64_t kDefaultCeiling = 4096;

// No effort means no thinking block at all. The adaptive names are searched as substrings, so
// "eu.claude-sonnet-4-6-v1" matches too. Otherwise the effort sets the budget: `Two` has the value
// 1 and gives 2000 + 3000 * 1 = 5000.
std::optional<Thinking> thinking_for(std::string_view model, std::optional<ReasoningEffort> effort) {
  if (!effort) return std::nullopt;
  for (std::string_view adaptive : kAdaptiveThinking)
    if (model.find(adaptive) != std::string_view::npos) return Thinking{ThinkingAdaptive{}};
  return Thinking{ThinkingEnabled{2000 + 3000 * static_cast<std::uint32_t>(*effort)}};
}

std::int64_t default_ceiling(std::string_view model) {
  for (const auto& ceiling : kCeilings)
    if (ceiling.model == model) return ceiling.tokens;
  return kDefaultCeiling;
}

Part image_part(const language_model::ImageElement& image) {
  Base64Source source{SharedString::from_static(image.media_type), image.base64};
  // A PDF goes as a document: the service takes only pictures as images.
  if (image.media_type == "application/pdf") {
    DocumentPart document;
    document.source = ContentSource{std::move(source)};
    return document;
  }
  return ImagePart{ContentSource{std::move(source)}, std::nullopt};
}

// None when nothing of the content can be sent.
std::optional<Content> convert(const xcontent::Content& content) {
  if (const auto* text = content.as_text()) {
    // Plain text stays a bare JSON string; other content becomes a list of parts.
    if (text->text.empty()) return std::nullopt;
    return Content{text->text};
  }
  std::vector<Part> parts;
  for (const auto& element : language_model::convert_content(content)) {
    if (const auto* text = std::get_if<language_model::TextElement>(&element)) {
      parts.push_back(TextPart{text->text, std::nullopt});
    } else {
      parts.push_back(image_part(std::get<language_model::ImageElement>(element)));
    }
  }
  if (parts.empty()) return std::nullopt;
  return Content{std::move(parts)};
}

}  // namespace

Request build_anthropic_request(const LanguageModelRequest& request) {
  Request out;
  out.model = request.model_id;
  out.thinking = thinking_for(request.model_id, request.reasoning_effort);

  // The ceiling goes in first because the next step takes the smaller of it and the caller's
  // limit.
  out.max_tokens = default_ceiling(request.model_id);
  // The service refuses a limit below 1: such a limit is left out and the default applies.
  if (request.output_token_limit && *request.output_token_limit > 0)
    out.max_tokens = std::min(*request.output_token_limit, out.max_tokens);
  // Must follow the lowering above, as the limit has to exceed the budget. With "claude-opus-4-1",
  // effort `Three` and a limit of 1000, the value goes 32000, 1000, then 8001. Adaptive thinking
  // has no budget, so there the caller's limit stands.
  if (out.thinking) {
    if (const auto* enabled = std::get_if<ThinkingEnabled>(&*out.thinking); enabled && enabled->budget_tokens)
      out.max_tokens = std::max<std::int64_t>(out.max_tokens, std::int64_t{*enabled->budget_tokens} + 1);
  }

  // Clamped before the comparison with 1: 1.4 becomes 1.0 and is kept beside thinking, while 0.3
  // is dropped.
  out.temperature = language_model::map_optional(request.temperature, language_model::clamp_unit);
  if (out.thinking) {
    // With thinking the service refuses top p, top k and any temperature but 1.
    if (out.temperature != 1.0) out.temperature.reset();
  } else {
    out.top_p = language_model::map_optional(request.top_p, language_model::clamp_unit);
    out.top_k =
        language_model::map_optional(request.top_k, [](std::int64_t k) { return std::max<std::int64_t>(k, 0); });
  }
  out.system = request.system_prompt;

  for (const auto& message : request.messages) {
    auto content = convert(language_model::message_content(message));
    // Neighbours of a dropped message are not merged, so two messages of the same role can end up
    // side by side.
    if (!content) continue;
    if (language_model::is_user(message)) {
      out.messages.push_back(UserMessage{std::move(*content)});
    } else {
      out.messages.push_back(AssistantMessage{std::move(*content)});
    }
  }
  out.stream = true;
  return out;
}

std::string write_request_body(const Request& request) {
  xjson::Writer out(128);
  xjson::write(request, out);
  return out.take();
}

std::string debug_text(const Request& request) { return xjson::debug_text(request); }

}  // namespace ai::provider::anthropic::xrequest
