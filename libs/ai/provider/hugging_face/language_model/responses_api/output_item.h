// The output items of a Hugging Face response object: assistant messages, reasoning, function
// calls and the calls and tool listings of remote tool servers, with the content and annotation
// records inside them. Read only, from JSON.
//
// Guarantees: exactly five item kinds, one message content kind ("output_text") and one reasoning
// content kind ("reasoning_text") are accepted; any other tag fails the read, naming the tag and
// the accepted ones, and with it every list and record that holds the entry. Undeclared keys are
// skipped, a declared key given twice fails, null counts as absent for optional keys. Statuses and
// roles are held as received. Annotations are read by key alone, whatever their own "type".
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::hugging_face::responses_api {

using vara::SharedString;

struct Annotation {
  std::optional<SharedString> url;
  std::optional<SharedString> title;
  bool operator==(const Annotation&) const = default;
};

struct OutputTextContent {
  SharedString text;
  std::optional<std::vector<Annotation>> annotations;
  bool operator==(const OutputTextContent&) const = default;
};

// "output_text".
struct MessageContent : std::variant<OutputTextContent> {
  using variant::variant;
};

struct OutputMessage {
  SharedString id;
  std::optional<SharedString> role;
  std::optional<SharedString> status;
  std::vector<MessageContent> content;
  bool operator==(const OutputMessage&) const = default;
};

struct ReasoningTextContent {
  SharedString text;
  bool operator==(const ReasoningTextContent&) const = default;
};

// "reasoning_text".
struct ReasoningContent : std::variant<ReasoningTextContent> {
  using variant::variant;
};

struct ReasoningOutput {
  SharedString id;
  std::optional<SharedString> status;
  std::optional<std::vector<ReasoningContent>> content;
  bool operator==(const ReasoningOutput&) const = default;
};

struct FunctionCallOutput {
  SharedString id;
  SharedString call_id;
  SharedString name;
  SharedString arguments;  // the arguments' JSON text as received, not parsed
  std::optional<SharedString> output;
  std::optional<SharedString> status;
  bool operator==(const FunctionCallOutput&) const = default;
};

struct McpCallOutput {
  SharedString id;
  SharedString name;
  SharedString arguments;
  std::optional<SharedString> output;
  std::optional<SharedString> status;
  bool operator==(const McpCallOutput&) const = default;
};

struct McpListToolsOutput {
  SharedString id;
  SharedString server_label;
  std::optional<std::vector<xjson::JsonValue>> tools;  // each tool description as read
  std::optional<SharedString> status;
  bool operator==(const McpListToolsOutput&) const = default;
};

// "message", "reasoning", "function_call", "mcp_call", "mcp_list_tools".
struct OutputItem
    : std::variant<OutputMessage, ReasoningOutput, FunctionCallOutput, McpCallOutput, McpListToolsOutput> {
  using variant::variant;
};

}  // namespace ai::provider::hugging_face::responses_api

template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::Annotation> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::Annotation;
    return record<R>("Annotation", field("url", &R::url), field("title", &R::title));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::OutputTextContent> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::OutputTextContent;
    return record<R>("OutputTextContent", field("text", &R::text), field("annotations", &R::annotations));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::MessageContent> {
  static auto description() {
    return tagged_union<ai::provider::hugging_face::responses_api::MessageContent>("MessageContent", "type",
                                                                                   {"output_text"});
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::OutputMessage> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::OutputMessage;
    return record<R>("OutputMessage", field("id", &R::id), field("role", &R::role), field("status", &R::status),
                     field("content", &R::content));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::ReasoningTextContent> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::ReasoningTextContent;
    return record<R>("ReasoningTextContent", field("text", &R::text));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::ReasoningContent> {
  static auto description() {
    return tagged_union<ai::provider::hugging_face::responses_api::ReasoningContent>("ReasoningContent", "type",
                                                                                     {"reasoning_text"});
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::ReasoningOutput> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::ReasoningOutput;
    return record<R>("ReasoningOutput", field("id", &R::id), field("status", &R::status),
                     field("content", &R::content));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::FunctionCallOutput> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::FunctionCallOutput;
    return record<R>("FunctionCallOutput", field("id", &R::id), field("call_id", &R::call_id), field("name", &R::name),
                     field("arguments", &R::arguments), field("output", &R::output), field("status", &R::status));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::McpCallOutput> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::McpCallOutput;
    return record<R>("McpCallOutput", field("id", &R::id), field("name", &R::name), field("arguments", &R::arguments),
                     field("output", &R::output), field("status", &R::status));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::McpListToolsOutput> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::McpListToolsOutput;
    return record<R>("McpListToolsOutput", field("id", &R::id), field("server_label", &R::server_label),
                     field("tools", &R::tools), field("status", &R::status));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::OutputItem> {
  static auto description() {
    return tagged_union<ai::provider::hugging_face::responses_api::OutputItem>(
        "OutputItem", "type", {"message", "reasoning", "function_call", "mcp_call", "mcp_list_tools"});
  }
};
