// The Hugging Face responses request: its record, written only, and the mapping of the
// provider-independent request onto it. The input, text configuration and reasoning records are
// those of the OpenAI responses request; tools and tool choice are this provider's own.
//
// The mapping sends the whole conversation, oldest first, as input messages (see
// open_ai/.../xrequest/conversation.h), streaming on; the temperature scaled from 0..1 to 0..2,
// top p as it is, a negative token limit as 0, the system prompt as instructions. Penalties, top
// k, reasoning effort and web search are not carried; text, metadata, tools, tool choice and
// reasoning stay absent. Keys are written in declaration order, absent ones left out.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "ai/language_model/request.h"
#include "ai/provider/open_ai/language_model/responses_api/xrequest/request.h"
#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::hugging_face::responses_api {

using vara::SharedString;
namespace open_ai_request = open_ai::responses_api::xrequest;

struct Tool {
  SharedString type_;
  SharedString name;
  std::optional<SharedString> description;
  xjson::JsonValue parameters;
};

struct ToolChoiceFunctionName {
  SharedString name;
};
struct ToolChoiceFunction {
  SharedString type_;
  ToolChoiceFunctionName function;
};
// A mode text, or one named function; written without a tag.
struct ToolChoice : std::variant<SharedString, ToolChoiceFunction> {
  using variant::variant;
};

struct Request {
  SharedString model;
  open_ai_request::Input input = open_ai_request::Input{std::vector<open_ai_request::InputListItem>{}};
  std::optional<bool> stream;
  std::optional<double> temperature;
  std::optional<double> top_p;
  std::optional<std::uint64_t> max_output_tokens;
  std::optional<open_ai_request::TextConfig> text;
  std::optional<xjson::JsonValue> metadata;
  std::optional<SharedString> instructions;
  std::optional<std::vector<Tool>> tools;
  std::optional<ToolChoice> tool_choice;
  std::optional<open_ai_request::Reasoning> reasoning;
};

Request hugging_face_request(const language_model::LanguageModelRequest& request);

inline auto xjson_description(const Tool*) {
  return xjson::record<Tool>("Tool", xjson::member_field("type_", &Tool::type_), xjson::field("name", &Tool::name),
                             xjson::field("description", &Tool::description),
                             xjson::field("parameters", &Tool::parameters));
}
inline auto xjson_description(const ToolChoiceFunctionName*) {
  return xjson::record<ToolChoiceFunctionName>("ToolChoiceFunctionName",
                                               xjson::field("name", &ToolChoiceFunctionName::name));
}
inline auto xjson_description(const ToolChoiceFunction*) {
  return xjson::record<ToolChoiceFunction>("ToolChoiceFunction",
                                           xjson::member_field("type_", &ToolChoiceFunction::type_),
                                           xjson::field("function", &ToolChoiceFunction::function));
}
inline auto xjson_description(const ToolChoice*) { return xjson::untagged_union<ToolChoice>("ToolChoice"); }
inline auto xjson_description(const Request*) {
  using R = Request;
  return xjson::record<R>("Request", xjson::field("model", &R::model), xjson::field("input", &R::input),
                          xjson::field("stream", &R::stream), xjson::field("temperature", &R::temperature),
                          xjson::field("top_p", &R::top_p), xjson::field("max_output_tokens", &R::max_output_tokens),
                          xjson::field("text", &R::text), xjson::field("metadata", &R::metadata),
                          xjson::field("instructions", &R::instructions), xjson::field("tools", &R::tools),
                          xjson::field("tool_choice", &R::tool_choice), xjson::field("reasoning", &R::reasoning));
}

}  // namespace ai::provider::hugging_face::responses_api
