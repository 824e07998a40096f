// `Request`: the body of a Converse POST of Amazon Bedrock, written as compact camelCase JSON
// with its keys in a fixed order and absent values left out; and the builder that fills it from
// a provider-independent request. The records cover the wire format's images, documents, tool
// calls and results and cache points even where the builder makes none of them. Written only;
// diagnostic texts show the snake_case field names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ai/language_model/request.h"
#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::amazon_bedrock::language_model::xrequest {

using vara::SharedString;

enum class Role : std::uint8_t { User, Assistant };
enum class ImageFormat : std::uint8_t { Jpeg, Png, Gif, Webp };
enum class DocumentFormat : std::uint8_t { Pdf, Csv, Doc, Docx, Xls, Xlsx, Html, Txt, Md };
enum class CachePointType : std::uint8_t { Default };
enum class CacheTtl : std::uint8_t { FiveMinutes, OneHour };

struct ImageSource {
  SharedString bytes;
};
struct ImageBlock {
  ImageFormat format = ImageFormat::Png;
  ImageSource source;
};
struct DocumentSource {
  SharedString bytes;
};
struct CitationConfig {
  bool enabled = false;
};
struct DocumentBlock {
  DocumentFormat format = DocumentFormat::Pdf;
  SharedString name;
  DocumentSource source;
  std::optional<CitationConfig> citations;
};
struct ToolUseBlock {
  SharedString tool_use_id;
  SharedString name;
  xjson::JsonValue input;
};
struct ContentBlock;
struct ToolResultBlock {
  SharedString tool_use_id;
  std::vector<ContentBlock> content;  // blocks may nest
};
struct CachePoint {
  CachePointType cache_type = CachePointType::Default;
  std::optional<CacheTtl> ttl;
};

// Written as an object of one member named after the block: {"text": "hi"}, {"cachePoint": {...}}.
struct ContentBlock : std::variant<SharedString, ImageBlock, DocumentBlock, ToolUseBlock, ToolResultBlock, CachePoint> {
  using variant::variant;
};

struct Message {
  Role role = Role::User;
  std::vector<ContentBlock> content;
};
struct SystemContent {
  SharedString text;
};
struct InferenceConfig {
  std::optional<std::int64_t> max_tokens;
  std::optional<double> temperature;
  std::optional<double> top_p;
  std::optional<std::vector<SharedString>> stop_sequences;
};

struct Request {
  SharedString model_id;
  std::vector<Message> messages;
  std::optional<std::vector<SystemContent>> system;
  std::optional<InferenceConfig> inference_config;
  bool stream = true;  // not written: it picks the endpoint
};

// The model's default output-token limit, 4096 for an identifier outside the table.
std::int64_t default_max_tokens(std::string_view model_id);

// The record for a conversation: the messages' text blocks (blank ones left out, and a message
// left empty with them), consecutive messages of one role merged into one, the system prompt
// unless it is blank, the output limit (the smaller of the request's, when above 0, and the model's) and
// temperature and top p clamped into 0 to 1. Cannot fail.
Request build_bedrock_request(const ai::language_model::LanguageModelRequest& request);

// Where the request goes: api_url + "/model/" + the percent-encoded model identifier + "/" +
// "converse-stream" (or "converse" without streaming).
std::string endpoint(std::string_view api_url, const Request& request);

// The request as compact JSON, in a buffer that starts with room for 128 bytes.
std::string write_request_body(const Request& request);
std::string debug_text(const Request& request);

inline auto xjson_description(const Role*) {
  return xjson::enumeration<Role>("Role", {{Role::User, "user"}, {Role::Assistant, "assistant"}});
}
inline auto xjson_description(const ImageFormat*) {
  using E = ImageFormat;
  return xjson::enumeration<E>("ImageFormat", {{E::Jpeg, "jpeg"}, {E::Png, "png"}, {E::Gif, "gif"}, {E::Webp, "webp"}});
}
inline auto xjson_description(const DocumentFormat*) {
  using E = DocumentFormat;
  return xjson::enumeration<E>("DocumentFormat", {{E::Pdf, "pdf"},
                                                  {E::Csv, "csv"},
                                                  {E::Doc, "doc"},
                                                  {E::Docx, "docx"},
                                                  {E::Xls, "xls"},
                                                  {E::Xlsx, "xlsx"},
                                                  {E::Html, "html"},
                                                  {E::Txt, "txt"},
                                                  {E::Md, "md"}});
}
inline auto xjson_description(const CachePointType*) {
  return xjson::enumeration<CachePointType>("CachePointType", {{CachePointType::Default, "default"}});
}
inline auto xjson_description(const CacheTtl*) {
  return xjson::enumeration<CacheTtl>("CacheTtl", {{CacheTtl::FiveMinutes, "5m"}, {CacheTtl::OneHour, "1h"}})
      .shown_as({{CacheTtl::FiveMinutes, "FiveMinutes"}, {CacheTtl::OneHour, "OneHour"}});
}
inline auto xjson_description(const ImageSource*) {
  return xjson::record<ImageSource>("ImageSource", xjson::field("bytes", &ImageSource::bytes));
}
inline auto xjson_description(const ImageBlock*) {
  return xjson::record<ImageBlock>("ImageBlock", xjson::field("format", &ImageBlock::format),
                                   xjson::field("source", &ImageBlock::source));
}
inline auto xjson_description(const DocumentSource*) {
  return xjson::record<DocumentSource>("DocumentSource", xjson::field("bytes", &DocumentSource::bytes));
}
inline auto xjson_description(const CitationConfig*) {
  return xjson::record<CitationConfig>("CitationConfig", xjson::field("enabled", &CitationConfig::enabled));
}
inline auto xjson_description(const DocumentBlock*) {
  using R = DocumentBlock;
  return xjson::record<R>("DocumentBlock", xjson::field("format", &R::format), xjson::field("name", &R::name),
                          xjson::field("source", &R::source), xjson::field("citations", &R::citations));
}
inline auto xjson_description(const ToolUseBlock*) {
  using R = ToolUseBlock;
  return xjson::record<R>("ToolUseBlock", xjson::field("tool_use_id", &R::tool_use_id), xjson::field("name", &R::name),
                          xjson::field("input", &R::input))
      .camel_case();
}
inline auto xjson_description(const ToolResultBlock*) {
  using R = ToolResultBlock;
  return xjson::record<R>("ToolResultBlock", xjson::field("tool_use_id", &R::tool_use_id),
                          xjson::field("content", &R::content))
      .camel_case();
}
inline auto xjson_description(const CachePoint*) {
  using R = CachePoint;
  return xjson::record<R>("CachePoint", xjson::exact_field("type", &R::cache_type).shown_as("cache_type"),
                          xjson::field("ttl", &R::ttl));
}
inline auto xjson_description(const ContentBlock*) {
  return xjson::keyed_union<ContentBlock>("ContentBlock", {{"text", "Text"},
                                                           {"image", "Image"},
                                                           {"document", "Document"},
                                                           {"toolUse", "ToolUse"},
                                                           {"toolResult", "ToolResult"},
                                                           {"cachePoint", "CachePoint"}});
}
inline auto xjson_description(const Message*) {
  return xjson::record<Message>("Message", xjson::field("role", &Message::role),
                                xjson::field("content", &Message::content));
}
inline auto xjson_description(const SystemContent*) {
  return xjson::record<SystemContent>("SystemContent", xjson::field("text", &SystemContent::text));
}
inline auto xjson_description(const InferenceConfig*) {
  using R = InferenceConfig;
  return xjson::record<R>("InferenceConfig", xjson::field("max_tokens", &R::max_tokens),
                          xjson::field("temperature", &R::temperature), xjson::field("top_p", &R::top_p),
                          xjson::field("stop_sequences", &R::stop_sequences))
      .camel_case();
}
inline auto xjson_description(const Request*) {
  using R = Request;
  return xjson::record<R>("Request", xjson::field("model_id", &R::model_id), xjson::field("messages", &R::messages),
                          xjson::field("system", &R::system), xjson::field("inference_config", &R::inference_config))
      .camel_case();
}

}  // namespace ai::provider::amazon_bedrock::language_model::xrequest
