// OpenRouter's chat request records. Written only, never read back. Like the chat-completions
// request, with its own shape: the token limit is `max_tokens`, `temperature` is always written
// (a 32-bit float in its shortest form, null when not finite), reasoning settings travel in a
// `reasoning` object, usage reporting is asked for through `usage`, an image part carries its
// image as a plain string, and there are no penalty, top-p, seed, log-probability or format keys.
//
// Keys are written in declaration order; absent optional values are left out, except an
// assistant's content, which is written as null when absent.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::open_router {

using vara::SharedString;

struct TextPart {
  SharedString text;
};
struct ImagePart {
  SharedString image_url;
};
// "text", "image_url"
struct Part : std::variant<TextPart, ImagePart> {
  using variant::variant;
};

// A plain text, or a list of parts (possibly empty); written without a tag.
struct Content : std::variant<SharedString, std::vector<Part>> {
  using variant::variant;
};

struct FunctionContent {
  SharedString name;
  SharedString arguments;  // JSON text
};
// Written as "id", "type": "function", "function".
struct ToolCall {
  SharedString id;
  SharedString type_ = SharedString::from_static("function");
  FunctionContent function;
};

struct AssistantMessage {
  std::optional<Content> content;
  std::optional<std::vector<ToolCall>> tool_calls;  // left absent when there are none
};
struct UserMessage {
  Content content;
};
struct SystemMessage {
  Content content;
};
struct ToolMessage {
  Content content;
  SharedString tool_call_id;
};
// "assistant", "user", "system", "tool"
struct Message : std::variant<AssistantMessage, UserMessage, SystemMessage, ToolMessage> {
  using variant::variant;
};

struct Function {
  SharedString name;
  std::optional<SharedString> description;  // written as null when absent
  xjson::JsonValue parameters;
};
struct FunctionTool {
  Function function;
};
// "function"
struct Tool : std::variant<FunctionTool> {
  using variant::variant;
};

enum class ToolChoiceMode : std::uint8_t { Auto, Required, None };
// A mode ("auto", "required", "none") or a tool's object; written without a tag.
struct ToolChoice : std::variant<ToolChoiceMode, Tool> {
  using variant::variant;
};

struct Reasoning {
  std::optional<SharedString> effort;
  std::optional<std::uint32_t> max_tokens;
  std::optional<bool> exclude;
  std::optional<bool> enabled;
};

struct Usage {
  bool include = false;
};

struct Request {
  SharedString model;
  std::vector<Message> messages;
  bool stream = false;
  std::optional<std::uint64_t> max_tokens;
  std::optional<std::vector<SharedString>> stop;  // left absent when empty
  float temperature = 0;
  std::optional<ToolChoice> tool_choice;
  std::optional<bool> parallel_tool_calls;
  std::optional<std::vector<Tool>> tools;  // left absent when empty
  std::optional<Reasoning> reasoning;
  Usage usage;
};

}  // namespace ai::provider::open_router

namespace xjson {

namespace open_router_request = ai::provider::open_router;

template <>
struct Describe<open_router_request::TextPart> {
  static auto description() {
    return record<open_router_request::TextPart>("Text", field("text", &open_router_request::TextPart::text));
  }
};
template <>
struct Describe<open_router_request::ImagePart> {
  static auto description() {
    return record<open_router_request::ImagePart>("Image",
                                                  field("image_url", &open_router_request::ImagePart::image_url));
  }
};
template <>
struct Describe<open_router_request::Part> {
  static auto description() { return tagged_union<open_router_request::Part>("Part", "type", {"text", "image_url"}); }
};
template <>
struct Describe<open_router_request::Content> {
  static auto description() { return untagged_union<open_router_request::Content>("Content"); }
};
template <>
struct Describe<open_router_request::FunctionContent> {
  static auto description() {
    using R = open_router_request::FunctionContent;
    return record<R>("FunctionContent", field("name", &R::name), field("arguments", &R::arguments));
  }
};
template <>
struct Describe<open_router_request::ToolCall> {
  static auto description() {
    using R = open_router_request::ToolCall;
    return record<R>("ToolCall", field("id", &R::id), member_field("type_", &R::type_),
                     field("function", &R::function));
  }
};
template <>
struct Describe<open_router_request::AssistantMessage> {
  static auto description() {
    using R = open_router_request::AssistantMessage;
    return record<R>("Assistant", field("content", &R::content).null_when_absent(),
                     field("tool_calls", &R::tool_calls));
  }
};
template <>
struct Describe<open_router_request::UserMessage> {
  static auto description() {
    return record<open_router_request::UserMessage>("User",
                                                    field("content", &open_router_request::UserMessage::content));
  }
};
template <>
struct Describe<open_router_request::SystemMessage> {
  static auto description() {
    return record<open_router_request::SystemMessage>("System",
                                                      field("content", &open_router_request::SystemMessage::content));
  }
};
template <>
struct Describe<open_router_request::ToolMessage> {
  static auto description() {
    using R = open_router_request::ToolMessage;
    return record<R>("Tool", field("content", &R::content), field("tool_call_id", &R::tool_call_id));
  }
};
template <>
struct Describe<open_router_request::Message> {
  static auto description() {
    return tagged_union<open_router_request::Message>("Message", "role", {"assistant", "user", "system", "tool"});
  }
};
template <>
struct Describe<open_router_request::Function> {
  static auto description() {
    using R = open_router_request::Function;
    return record<R>("Function", field("name", &R::name), field("description", &R::description).null_when_absent(),
                     field("parameters", &R::parameters));
  }
};
template <>
struct Describe<open_router_request::FunctionTool> {
  static auto description() {
    return record<open_router_request::FunctionTool>("Function",
                                                     field("function", &open_router_request::FunctionTool::function));
  }
};
template <>
struct Describe<open_router_request::Tool> {
  static auto description() { return tagged_union<open_router_request::Tool>("Tool", "type", {"function"}); }
};
template <>
struct Describe<open_router_request::ToolChoiceMode> {
  static auto description() {
    using E = open_router_request::ToolChoiceMode;
    return enumeration<E>("ToolChoice", {{E::Auto, "auto"}, {E::Required, "required"}, {E::None, "none"}});
  }
};
template <>
struct Describe<open_router_request::ToolChoice> {
  static auto description() { return untagged_union<open_router_request::ToolChoice>("ToolChoice"); }
};
template <>
struct Describe<open_router_request::Reasoning> {
  static auto description() {
    using R = open_router_request::Reasoning;
    return record<R>("Reasoning", field("effort", &R::effort), field("max_tokens", &R::max_tokens),
                     field("exclude", &R::exclude), field("enabled", &R::enabled));
  }
};
template <>
struct Describe<open_router_request::Usage> {
  static auto description() {
    return record<open_router_request::Usage>("Usage", field("include", &open_router_request::Usage::include));
  }
};
template <>
struct Describe<open_router_request::Request> {
  static auto description() {
    using R = open_router_request::Request;
    return record<R>("Request", field("model", &R::model), field("messages", &R::messages), field("stream", &R::stream),
                     field("max_tokens", &R::max_tokens), field("stop", &R::stop),
                     field("temperature", &R::temperature), field("tool_choice", &R::tool_choice),
                     field("parallel_tool_calls", &R::parallel_tool_calls), field("tools", &R::tools),
                     field("reasoning", &R::reasoning), field("usage", &R::usage));
  }
};

}  // namespace xjson
