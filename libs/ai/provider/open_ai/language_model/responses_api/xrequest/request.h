// `Request`: the body of a POST to "/v1/responses", written as compact JSON with its keys in a
// fixed order and absent values left out. With it the value records it holds: the model, the
// include values, the reasoning configuration, the text configuration and the tool choice. The
// response object echoes the last three (and the tools), so those are also read.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ai/provider/open_ai/language_model/responses_api/response/enums.h"
#include "ai/provider/open_ai/language_model/responses_api/xrequest/input_item.h"
#include "ai/provider/open_ai/language_model/responses_api/xrequest/tool.h"
#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::responses_api::xrequest {

using vara::SharedString;

// One of the OpenAI language models of the catalogue, by its position there; written as its id.
struct OpenAIModel {
  std::uint8_t index = 43;  // "gpt-4o"
  std::string_view id() const;
  // Exact, case-sensitive; none for an id that is not one of the 65.
  static std::optional<OpenAIModel> parse(std::string_view id);
  bool operator==(const OpenAIModel&) const = default;
};

enum class Include : std::uint8_t {
  FileSearchCallResults,
  WebSearchCallResults,
  WebSearchCallActionSources,
  MessageInputImageImageUrl,
  ComputerCallOutputOutputImageUrl,
  CodeInterpreterCallOutputs,
  ReasoningEncryptedContent,
  MessageOutputTextLogprobs,
};

struct Reasoning {
  std::optional<ReasoningEffort> effort;
  std::optional<ReasoningSummaryLevel> summary;
  bool operator==(const Reasoning&) const = default;
};

struct TextFormatText {
  bool operator==(const TextFormatText&) const = default;
};
struct TextFormatJsonObject {
  bool operator==(const TextFormatJsonObject&) const = default;
};
struct TextFormatJsonSchema {
  xjson::JsonValue schema;
  SharedString description;
  SharedString name;
  std::optional<bool> strict;
  bool operator==(const TextFormatJsonSchema&) const = default;
};
// "text", "json_object", "json_schema".
struct TextFormat : std::variant<TextFormatText, TextFormatJsonObject, TextFormatJsonSchema> {
  using variant::variant;
};
struct TextConfig {
  TextFormat format;
  std::optional<TextVerbosity> verbosity;
  bool operator==(const TextConfig&) const = default;
};

// The tool choice: a mode, the allowed tools, one built-in tool kind, or one named tool.
enum class ToolChoiceMode : std::uint8_t { None, Auto, Required };
enum class BuiltInToolType : std::uint8_t {
  FileSearch,
  WebSearchPreview,
  WebSearchPreview20250311,
  ComputerUsePreview,
  CodeInterpreter,
  ImageGeneration,
  ApplyPatch,
  Shell,
};
struct ToolChoiceAllowed {
  SharedString mode;
  std::vector<xjson::JsonValue> tools;
  SharedString type = SharedString::from_static("allowed_tools");
  bool operator==(const ToolChoiceAllowed&) const = default;
};
struct ToolChoiceBuiltIn {
  BuiltInToolType type = BuiltInToolType::FileSearch;
  bool operator==(const ToolChoiceBuiltIn&) const = default;
};
struct ToolChoiceFunction {
  SharedString name;
  bool operator==(const ToolChoiceFunction&) const = default;
};
struct ToolChoiceMcp {
  SharedString server_label;
  std::optional<SharedString> name;
  bool operator==(const ToolChoiceMcp&) const = default;
};
struct ToolChoiceCustom {
  SharedString name;
  bool operator==(const ToolChoiceCustom&) const = default;
};
struct ToolChoice : std::variant<ToolChoiceMode, ToolChoiceAllowed, ToolChoiceBuiltIn, ToolChoiceFunction,
                                 ToolChoiceMcp, ToolChoiceCustom> {
  using variant::variant;
};

// A string ("none", "auto", "required") or an object tagged by "type"; any other JSON kind fails
// with the expectation "string or struct".
class ToolChoiceDescription {
 public:
  bool decode(xjson::Value value, ToolChoice& out, xjson::DecodeContext& cx) const;
  void write(const ToolChoice& value, xjson::Writer& out) const;
  void debug(const ToolChoice& value, std::string& out) const;
};

// A text, or a list of input items.
struct Input : std::variant<SharedString, std::vector<InputListItem>> {
  using variant::variant;
};

struct Request {
  OpenAIModel model;
  Input input = Input{SharedString()};
  std::optional<std::vector<Include>> include;
  std::optional<SharedString> instructions;
  std::optional<std::int64_t> max_output_tokens;
  std::optional<std::map<SharedString, SharedString>> metadata;
  std::optional<bool> parallel_tool_calls;
  std::optional<SharedString> previous_response_id;
  std::optional<Reasoning> reasoning;
  std::optional<ServiceTier> service_tier;
  std::optional<bool> store;
  std::optional<bool> stream;
  std::optional<double> temperature;
  std::optional<TextConfig> text;
  std::optional<ToolChoice> tool_choice;
  std::optional<std::vector<Tool>> tools;
  std::optional<double> top_p;
  std::optional<Truncation> truncation;
  std::optional<SharedString> user;
  std::optional<bool> background;
  std::optional<std::uint64_t> max_tool_calls;
  std::optional<std::uint8_t> top_logprobs;
};

// The request as compact JSON, in a buffer that starts with room for 128 bytes.
std::string write_request_body(const Request& request);
// The same as it may be logged: credentials a tool may carry are written as "<redacted>".
std::string loggable_request_body(const Request& request);
// The request's diagnostic text (credentials a tool may carry are not shown).
std::string debug_text(const Request& request);

class OpenAIModelDescription {
 public:
  void write(const OpenAIModel& value, xjson::Writer& out) const { out.string(value.id()); }
  void debug(const OpenAIModel& value, std::string& out) const;
};

inline auto xjson_description(const OpenAIModel*) { return OpenAIModelDescription{}; }
inline auto xjson_description(const Include*) {
  using E = Include;
  return xjson::enumeration<E>("Include",
                               {{E::FileSearchCallResults, "file_search_call.results"},
                                {E::WebSearchCallResults, "web_search_call.results"},
                                {E::WebSearchCallActionSources, "web_search_call.action.sources"},
                                {E::MessageInputImageImageUrl, "message.input_image.image_url"},
                                {E::ComputerCallOutputOutputImageUrl, "computer_call_output.output.image_url"},
                                {E::CodeInterpreterCallOutputs, "code_interpreter_call.outputs"},
                                {E::ReasoningEncryptedContent, "reasoning.encrypted_content"},
                                {E::MessageOutputTextLogprobs, "message.output_text.logprobs"}});
}
inline auto xjson_description(const Reasoning*) {
  using R = Reasoning;
  return xjson::record<R>("Reasoning", xjson::field("effort", &R::effort).null_when_absent(),
                          xjson::field("summary", &R::summary).null_when_absent());
}
inline auto xjson_description(const TextFormatText*) { return xjson::record<TextFormatText>("Text"); }
inline auto xjson_description(const TextFormatJsonObject*) { return xjson::record<TextFormatJsonObject>("JsonObject"); }
inline auto xjson_description(const TextFormatJsonSchema*) {
  using R = TextFormatJsonSchema;
  return xjson::record<R>("JsonSchema", xjson::field("schema", &R::schema),
                          xjson::field("description", &R::description), xjson::field("name", &R::name),
                          xjson::field("strict", &R::strict).null_when_absent())
      .variant_of("TextFormat");
}
inline auto xjson_description(const TextFormat*) {
  return xjson::tagged_union<TextFormat>("TextFormat", "type", {"text", "json_object", "json_schema"});
}
inline auto xjson_description(const TextConfig*) {
  using R = TextConfig;
  return xjson::record<R>("TextConfig", xjson::field("format", &R::format), xjson::field("verbosity", &R::verbosity));
}
inline auto xjson_description(const ToolChoice*) { return ToolChoiceDescription{}; }
inline auto xjson_description(const Input*) { return xjson::untagged_union<Input>("Input"); }
inline auto xjson_description(const Request*) {
  using R = Request;
  return xjson::record<R>(
      "Request", xjson::field("model", &R::model), xjson::field("input", &R::input),
      xjson::field("include", &R::include), xjson::field("instructions", &R::instructions),
      xjson::field("max_output_tokens", &R::max_output_tokens), xjson::field("metadata", &R::metadata),
      xjson::field("parallel_tool_calls", &R::parallel_tool_calls),
      xjson::field("previous_response_id", &R::previous_response_id), xjson::field("reasoning", &R::reasoning),
      xjson::field("service_tier", &R::service_tier), xjson::field("store", &R::store),
      xjson::field("stream", &R::stream), xjson::field("temperature", &R::temperature), xjson::field("text", &R::text),
      xjson::field("tool_choice", &R::tool_choice), xjson::field("tools", &R::tools), xjson::field("top_p", &R::top_p),
      xjson::field("truncation", &R::truncation), xjson::field("user", &R::user),
      xjson::field("background", &R::background), xjson::field("max_tool_calls", &R::max_tool_calls),
      xjson::field("top_logprobs", &R::top_logprobs));
}

}  // namespace ai::provider::open_ai::responses_api::xrequest
