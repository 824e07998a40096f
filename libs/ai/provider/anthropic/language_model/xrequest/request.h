// `Request`: the body of a POST to "/v1/messages" of the Anthropic Messages API, written as
// compact JSON with its keys in a fixed order and absent values left out; and the builder that
// fills it from a provider-independent request. The records cover the wire format's content
// blocks (thinking, documents, tool use and results, cache control) even where the builder makes
// none of them. Written only: replies have records of their own (../response/).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ai/language_model/mapping.h"
#include "ai/language_model/request.h"
#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::anthropic::xrequest {

using vara::SharedString;

enum class CacheType : std::uint8_t { Ephemeral };
enum class CacheTtl : std::uint8_t { FiveMinutes, OneHour };

struct CacheControl {
  CacheType type_ = CacheType::Ephemeral;
  std::optional<CacheTtl> ttl;
};

// Where an image or document comes from: "base64", "url" or "text".
struct Base64Source {
  SharedString media_type;
  SharedString data;
};
struct UrlSource {
  SharedString url;
};
struct TextSource {
  SharedString media_type;
  SharedString data;
};
struct ContentSource : std::variant<Base64Source, UrlSource, TextSource> {
  using variant::variant;
};

struct Citations {
  bool enabled = false;
};

// The parts of a tool result's content: "text", "image", "document", "tool_reference".
struct ToolResultText {
  SharedString text;
};
struct ToolResultImage {
  ContentSource source;
};
struct ToolResultDocument {
  ContentSource source;
};
struct ToolReference {
  SharedString tool_name;
};
struct ToolResultPart : std::variant<ToolResultText, ToolResultImage, ToolResultDocument, ToolReference> {
  using variant::variant;
};
// A plain text, or a list of parts.
struct ToolResultContent : std::variant<SharedString, std::vector<ToolResultPart>> {
  using variant::variant;
};

// The content blocks of a message: "text", "thinking", "redacted_thinking", "image",
// "document", "tool_use", "tool_result".
struct TextPart {
  SharedString text;
  std::optional<CacheControl> cache_control;
};
struct ThinkingPart {
  SharedString thinking;
  SharedString signature;
};
struct RedactedThinkingPart {
  SharedString data;
};
struct ImagePart {
  ContentSource source;
  std::optional<CacheControl> cache_control;
};
struct DocumentPart {
  ContentSource source;
  std::optional<SharedString> title;
  std::optional<SharedString> context;
  std::optional<Citations> citations;
  std::optional<CacheControl> cache_control;
};
struct ToolUsePart {
  SharedString id;
  SharedString name;
  xjson::JsonValue input;
  std::optional<CacheControl> cache_control;
};
struct ToolResultBlock {
  SharedString tool_use_id;
  std::optional<bool> is_error;
  ToolResultContent content;
  std::optional<CacheControl> cache_control;
};
struct Part : std::variant<TextPart, ThinkingPart, RedactedThinkingPart, ImagePart, DocumentPart, ToolUsePart,
                           ToolResultBlock> {
  using variant::variant;
};

// A single text, or a list of parts.
struct Content : std::variant<SharedString, std::vector<Part>> {
  using variant::variant;
};

// Tagged by "role": "user" or "assistant".
struct UserMessage {
  Content content;
};
struct AssistantMessage {
  Content content;
};
struct Message : std::variant<UserMessage, AssistantMessage> {
  using variant::variant;
};

// "enabled" (with an optional budget), "adaptive" or "disabled".
struct ThinkingEnabled {
  std::optional<std::uint32_t> budget_tokens;
};
struct ThinkingAdaptive {};
struct ThinkingDisabled {};
struct Thinking : std::variant<ThinkingEnabled, ThinkingAdaptive, ThinkingDisabled> {
  using variant::variant;
};

enum class Effort : std::uint8_t { Low, Medium, High, Max };
struct OutputConfig {
  std::optional<Effort> effort;
};

enum class Speed : std::uint8_t { Fast, Standard };

struct Request {
  SharedString model;
  std::vector<Message> messages;
  std::int64_t max_tokens = 0;
  bool stream = true;
  std::optional<Thinking> thinking;
  std::optional<SharedString> system;
  std::optional<double> temperature;
  std::optional<double> top_p;
  std::optional<std::int64_t> top_k;
  std::optional<std::vector<SharedString>> stop_sequences;
  std::optional<Speed> speed;
  std::optional<OutputConfig> output_config;
};

// The record for a conversation: thinking by the reasoning effort (adaptive for the models
// that decide their own budget, else a budget of 2000, 5000 or 8000 tokens), the model's output
// ceiling (lowered to the request's limit when it is above 0, raised above a thinking budget), temperature and top
// p clamped into 0 to 1 and top k to at least 0 (without thinking only: the service takes none
// of them beside it but a temperature of 1), and the messages with their text and images; a
// message left with no content is not sent. Cannot fail.
Request build_anthropic_request(const language_model::LanguageModelRequest& request);

// The request as compact JSON, in a buffer that starts with room for 128 bytes.
std::string write_request_body(const Request& request);
// The request's diagnostic text; base64 data is shortened.
std::string debug_text(const Request& request);

inline auto xjson_description(const CacheType*) {
  return xjson::enumeration<CacheType>("CacheType", {{CacheType::Ephemeral, "ephemeral"}});
}
inline auto xjson_description(const CacheTtl*) {
  return xjson::enumeration<CacheTtl>("CacheTtl", {{CacheTtl::FiveMinutes, "5m"}, {CacheTtl::OneHour, "1h"}})
      .shown_as({{CacheTtl::FiveMinutes, "FiveMinutes"}, {CacheTtl::OneHour, "OneHour"}});
}
inline auto xjson_description(const CacheControl*) {
  using R = CacheControl;
  return xjson::record<R>("CacheControl", xjson::member_field("type_", &R::type_), xjson::field("ttl", &R::ttl));
}
inline auto xjson_description(const Base64Source*) {
  using R = Base64Source;
  return xjson::record<R>("Base64", xjson::field("media_type", &R::media_type),
                          xjson::field("data", &R::data).debug_with(language_model::debug_base64))
      .variant_of("ContentSource");
}
inline auto xjson_description(const UrlSource*) {
  return xjson::record<UrlSource>("Url", xjson::field("url", &UrlSource::url)).variant_of("ContentSource");
}
inline auto xjson_description(const TextSource*) {
  using R = TextSource;
  return xjson::record<R>("Text", xjson::field("media_type", &R::media_type), xjson::field("data", &R::data))
      .variant_of("ContentSource");
}
inline auto xjson_description(const ContentSource*) {
  return xjson::tagged_union<ContentSource>("ContentSource", "type", {"base64", "url", "text"});
}
inline auto xjson_description(const Citations*) {
  return xjson::record<Citations>("Citations", xjson::field("enabled", &Citations::enabled));
}
inline auto xjson_description(const ToolResultText*) {
  return xjson::record<ToolResultText>("Text", xjson::field("text", &ToolResultText::text))
      .variant_of("ToolResultPart");
}
inline auto xjson_description(const ToolResultImage*) {
  return xjson::record<ToolResultImage>("Image", xjson::field("source", &ToolResultImage::source))
      .variant_of("ToolResultPart");
}
inline auto xjson_description(const ToolResultDocument*) {
  return xjson::record<ToolResultDocument>("Document", xjson::field("source", &ToolResultDocument::source))
      .variant_of("ToolResultPart");
}
inline auto xjson_description(const ToolReference*) {
  return xjson::record<ToolReference>("ToolReference", xjson::field("tool_name", &ToolReference::tool_name))
      .variant_of("ToolResultPart");
}
inline auto xjson_description(const ToolResultPart*) {
  return xjson::tagged_union<ToolResultPart>("ToolResultPart", "type", {"text", "image", "document", "tool_reference"});
}
inline auto xjson_description(const ToolResultContent*) {
  return xjson::untagged_union<ToolResultContent>("ToolResultContent");
}
inline auto xjson_description(const TextPart*) {
  using R = TextPart;
  return xjson::record<R>("Text", xjson::field("text", &R::text), xjson::field("cache_control", &R::cache_control))
      .variant_of("Part");
}
inline auto xjson_description(const ThinkingPart*) {
  using R = ThinkingPart;
  return xjson::record<R>("Thinking", xjson::field("thinking", &R::thinking), xjson::field("signature", &R::signature))
      .variant_of("Part");
}
inline auto xjson_description(const RedactedThinkingPart*) {
  return xjson::record<RedactedThinkingPart>("RedactedThinking", xjson::field("data", &RedactedThinkingPart::data))
      .variant_of("Part");
}
inline auto xjson_description(const ImagePart*) {
  using R = ImagePart;
  return xjson::record<R>("Image", xjson::field("source", &R::source), xjson::field("cache_control", &R::cache_control))
      .variant_of("Part");
}
inline auto xjson_description(const DocumentPart*) {
  using R = DocumentPart;
  return xjson::record<R>("Document", xjson::field("source", &R::source), xjson::field("title", &R::title),
                          xjson::field("context", &R::context), xjson::field("citations", &R::citations),
                          xjson::field("cache_control", &R::cache_control))
      .variant_of("Part");
}
inline auto xjson_description(const ToolUsePart*) {
  using R = ToolUsePart;
  return xjson::record<R>("ToolUse", xjson::field("id", &R::id), xjson::field("name", &R::name),
                          xjson::field("input", &R::input), xjson::field("cache_control", &R::cache_control))
      .variant_of("Part");
}
inline auto xjson_description(const ToolResultBlock*) {
  using R = ToolResultBlock;
  return xjson::record<R>("ToolResult", xjson::field("tool_use_id", &R::tool_use_id),
                          xjson::field("is_error", &R::is_error), xjson::field("content", &R::content),
                          xjson::field("cache_control", &R::cache_control))
      .variant_of("Part");
}
inline auto xjson_description(const Part*) {
  return xjson::tagged_union<Part>(
      "Part", "type", {"text", "thinking", "redacted_thinking", "image", "document", "tool_use", "tool_result"});
}
inline auto xjson_description(const Content*) { return xjson::untagged_union<Content>("Content"); }
inline auto xjson_description(const UserMessage*) {
  return xjson::record<UserMessage>("User", xjson::field("content", &UserMessage::content)).variant_of("Message");
}
inline auto xjson_description(const AssistantMessage*) {
  return xjson::record<AssistantMessage>("Assistant", xjson::field("content", &AssistantMessage::content))
      .variant_of("Message");
}
inline auto xjson_description(const Message*) {
  return xjson::tagged_union<Message>("Message", "role", {"user", "assistant"});
}
inline auto xjson_description(const ThinkingEnabled*) {
  return xjson::record<ThinkingEnabled>("Enabled", xjson::field("budget_tokens", &ThinkingEnabled::budget_tokens))
      .variant_of("Thinking");
}
inline auto xjson_description(const ThinkingAdaptive*) { return xjson::record<ThinkingAdaptive>("Adaptive"); }
inline auto xjson_description(const ThinkingDisabled*) { return xjson::record<ThinkingDisabled>("Disabled"); }
inline auto xjson_description(const Thinking*) {
  return xjson::tagged_union<Thinking>("Thinking", "type", {"enabled", "adaptive", "disabled"});
}
inline auto xjson_description(const Effort*) {
  return xjson::enumeration<Effort>(
      "Effort", {{Effort::Low, "low"}, {Effort::Medium, "medium"}, {Effort::High, "high"}, {Effort::Max, "max"}});
}
inline auto xjson_description(const OutputConfig*) {
  return xjson::record<OutputConfig>("OutputConfig", xjson::field("effort", &OutputConfig::effort));
}
inline auto xjson_description(const Speed*) {
  return xjson::enumeration<Speed>("Speed", {{Speed::Fast, "fast"}, {Speed::Standard, "standard"}});
}
inline auto xjson_description(const Request*) {
  using R = Request;
  return xjson::record<R>("Request", xjson::field("model", &R::model), xjson::field("messages", &R::messages),
                          xjson::field("max_tokens", &R::max_tokens), xjson::field("stream", &R::stream),
                          xjson::field("thinking", &R::thinking), xjson::field("system", &R::system),
                          xjson::field("temperature", &R::temperature), xjson::field("top_p", &R::top_p),
                          xjson::field("top_k", &R::top_k), xjson::field("stop_sequences", &R::stop_sequences),
                          xjson::field("speed", &R::speed), xjson::field("output_config", &R::output_config));
}

}  // namespace ai::provider::anthropic::xrequest
