// The chat-completions request records: the full record that xAI, DeepSeek, GitHub Copilot and
// LM Studio receive (`GenericRequest`) and Vercel's smaller one (`Request`), with their messages,
// content parts, tools, formats and stop sequences. Written only, never read back.
//
// Keys are written in declaration order, compactly; absent optional values are left out (never
// null); tagged unions write their tag first ("role" for messages, "type" for parts and
// formats). Floats go out in their shortest exact form, a non-finite one as null.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::chat_completions_api {

using vara::SharedString;

// Not a content part itself: ImageInput wraps it. An unset `detail` leaves the key out, so the
// service applies its own choice.
struct ImageUrl {
  SharedString url;  // a web address or a data URL
  std::optional<SharedString> detail;
};

// Holds no tag of its own. Written through Input it becomes {"type":"text","text":"hi"}.
struct TextInput {
  SharedString text;
};
// The name image_url appears twice in the output, once as the tag and once as the key:
// {"type":"image_url","image_url":{"url":"..."}}.
struct ImageInput {
  ImageUrl image_url;
};
// "text", "image_url"
struct Input : std::variant<TextInput, ImageInput> {
  using variant::variant;
};

// A text, or a list of parts (possibly empty); written without a tag.
struct ChatMessageContent : std::variant<SharedString, std::vector<Input>> {
  using variant::variant;
};

// `arguments` is a string that contains JSON, not a nested object, so its quotes are escaped once
// more when the request is written.
struct ToolCallFunction {
  SharedString name;
  SharedString arguments;  // JSON text
};
// The kind of call is an ordinary text member that the caller fills in; it is not a union tag, and
// no default is given for it here.
struct ToolCallRequest {
  SharedString type_;
  SharedString id;
  ToolCallFunction function;
};

// `content` is not optional, so a message that only calls tools still carries one. Left alone, it
// holds the first alternative of ChatMessageContent, a text.
struct AssistantMessage {
  ChatMessageContent content;
  // Unset leaves the key out. An empty list is still a present value, so a turn without calls
  // should leave this unset.
  std::optional<std::vector<ToolCallRequest>> tool_calls;
};
// Has the same shape as SystemMessage and DeveloperMessage. They are separate types because the
// role is taken from which alternative a Message holds; merging them would lose it.
struct UserMessage {
  ChatMessageContent content;
};
struct SystemMessage {
  ChatMessageContent content;
};
struct DeveloperMessage {
  ChatMessageContent content;
};
// `tool_call_id` repeats the `id` of the ToolCallRequest this message answers, which is how the
// service pairs a result with its call.
struct ToolMessage {
  ChatMessageContent content;
  SharedString tool_call_id;
};
// "assistant", "user", "system", "developer", "tool"
struct Message : std::variant<AssistantMessage, UserMessage, SystemMessage, DeveloperMessage, ToolMessage> {
  using variant::variant;
};

// `parameters` is required and holds the JSON Schema of the arguments as a ready JSON value, so it
// is written as an object and not as a string.
struct FunctionDefinition {
  SharedString name;
  std::optional<SharedString> description;
  xjson::JsonValue parameters;
  // Three states: unset leaves the key out, while true and false are both sent.
  std::optional<bool> strict;
};
struct Tool {
  SharedString type_;
  FunctionDefinition function;
};

struct FunctionChoice {
  SharedString name;
};
// Makes the model call one given function. The name should be that of a function in the request's
// `tools`.
struct ToolChoiceSpecific {
  SharedString type_;
  FunctionChoice function;
};
// A mode text, or a named function; written without a tag.
struct ChatToolChoice : std::variant<SharedString, ToolChoiceSpecific> {
  using variant::variant;
};

// Near to FunctionDefinition but not interchangeable with it: the schema sits under `schema`, not
// `parameters`, and comes before the description.
struct JsonSchemaDefinition {
  SharedString name;
  xjson::JsonValue schema;
  std::optional<SharedString> description;
  std::optional<bool> strict;
};
// This and JsonObjectFormat have no members. They exist so that ResponseFormat has an alternative
// to take the tag from, and come out as {"type":"text"} and {"type":"json_object"}.
struct TextFormat {};
struct JsonObjectFormat {};
struct JsonSchemaFormat {
  JsonSchemaDefinition json_schema;
};
// "text", "json_object", "json_schema"
struct ResponseFormat : std::variant<TextFormat, JsonObjectFormat, JsonSchemaFormat> {
  using variant::variant;
};

// One stop text or several; written without a tag.
struct ChatStop : std::variant<SharedString, std::vector<SharedString>> {
  using variant::variant;
};

// Asks for token usage in a streamed reply, so it belongs with `stream` set to true.
struct StreamOptions {
  std::optional<bool> include_usage;
};

// There is no enumerator for no reasoning; a request that should not mention effort leaves
// `reasoning_effort` unset.
enum class ChatReasoningEffort : std::uint8_t { Minimal, Low, Medium, High };

// `model` holds the id text the provider's model rule produced.
struct GenericRequest {
  SharedString model;
  std::vector<Message> messages;
  std::optional<ChatReasoningEffort> reasoning_effort;
  // A plain bool, so it is written even when false, unlike the optional members around it.
  bool stream = false;
  std::optional<std::uint64_t> max_completion_tokens;
  // For this and the other sampling numbers, zero is not the same as unset: 0.0 is sent to the
  // service, and only an empty optional drops the key.
  std::optional<double> temperature;
  std::optional<double> presence_penalty;
  std::optional<double> frequency_penalty;
  std::optional<double> top_p;
  std::optional<std::vector<Tool>> tools;
  std::optional<ChatToolChoice> tool_choice;
  std::optional<bool> parallel_tool_calls;
  std::optional<ResponseFormat> response_format;
  std::optional<ChatStop> stop;
  std::optional<std::uint32_t> seed;
  std::optional<bool> logprobs;
  // How many alternatives to report for each token; the service expects `logprobs` to be true
  // along with it.
  std::optional<std::uint32_t> top_logprobs;
  std::optional<StreamOptions> stream_options;
};

// Vercel's request: no reasoning, tool, format, stop, seed, log-probability or stream options.
struct Request {
  // These eight members have the same names, types and order as their counterparts in
  // GenericRequest, so a change to a shared one usually belongs in both.
  SharedString model;
  std::vector<Message> messages;
  bool stream = false;
  std::optional<std::uint64_t> max_completion_tokens;
  std::optional<double> temperature;
  std::optional<double> presence_penalty;
  std::optional<double> frequency_penalty;
  std::optional<double> top_p;
};

}  // namespace ai::provider::open_ai::chat_completions_api

namespace xjson {

namespace oai_chat = ai::provider::open_ai::chat_completions_api;

// These specialisations must be visible before any code makes xjson use the type, or the program
// is ill-formed. That is why they sit in the same header as the records.
template <>
struct Describe<oai_chat::ImageUrl> {
  static auto description() {
    using R = oai_chat::ImageUrl;
    return record<R>("ImageUrl", field("url", &R::url), field("detail", &R::detail));
  }
};
template <>
struct Describe<oai_chat::TextInput> {
  // The record is named "Text", not TextInput; the key in the JSON comes from the field.
  static auto description() { return record<oai_chat::TextInput>("Text", field("text", &oai_chat::TextInput::text)); }
};
template <>
struct Describe<oai_chat::ImageInput> {
  static auto description() {
    return record<oai_chat::ImageInput>("ImageUrl", field("image_url", &oai_chat::ImageInput::image_url));
  }
};
template <>
struct Describe<oai_chat::Input> {
  // Tags match the variant's alternatives by position: TextInput is first and takes "text",
  // ImageInput second and takes "image_url". Reordering one list without the other would mislabel
  // the parts.
  static auto description() { return tagged_union<oai_chat::Input>("Input", "type", {"text", "image_url"}); }
};
template <>
struct Describe<oai_chat::ChatMessageContent> {
  // The held alternative is written bare: a text gives "hi", a list gives
  // [{"type":"text","text":"hi"}].
  static auto description() { return untagged_union<oai_chat::ChatMessageContent>("ChatMessageContent"); }
};
template <>
struct Describe<oai_chat::ToolCallFunction> {
  static auto description() {
    using R = oai_chat::ToolCallFunction;
    return record<R>("ToolCallFunction", field("name", &R::name), field("arguments", &R::arguments));
  }
};
template <>
struct Describe<oai_chat::ToolCallRequest> {
  static auto description() {
    using R = oai_chat::ToolCallRequest;
    return record<R>("ToolCallRequest", member_field("type_", &R::type_), field("id", &R::id),
                     field("function", &R::function));
  }
};
template <>
struct Describe<oai_chat::AssistantMessage> {
  static auto description() {
    using R = oai_chat::AssistantMessage;
    return record<R>("Assistant", field("content", &R::content), field("tool_calls", &R::tool_calls));
  }
};
template <>
struct Describe<oai_chat::UserMessage> {
  static auto description() {
    return record<oai_chat::UserMessage>("User", field("content", &oai_chat::UserMessage::content));
  }
};
template <>
struct Describe<oai_chat::SystemMessage> {
  static auto description() {
    return record<oai_chat::SystemMessage>("System", field("content", &oai_chat::SystemMessage::content));
  }
};
template <>
struct Describe<oai_chat::DeveloperMessage> {
  static auto description() {
    return record<oai_chat::DeveloperMessage>("Developer", field("content", &oai_chat::DeveloperMessage::content));
  }
};
template <>
struct Describe<oai_chat::ToolMessage> {
  static auto description() {
    using R = oai_chat::ToolMessage;
    return record<R>("Tool", field("content", &R::content), field("tool_call_id", &R::tool_call_id));
  }
};
template <>
struct Describe<oai_chat::Message> {
  static auto description() {
    // Matched by position again: a DeveloperMessage is the fourth alternative and takes the fourth
    // text, "developer". A new message type needs its role at the same place in this list.
    return tagged_union<oai_chat::Message>("Message", "role", {"assistant", "user", "system", "developer", "tool"});
  }
};
template <>
struct Describe<oai_chat::FunctionDefinition> {
  static auto description() {
    using R = oai_chat::FunctionDefinition;
    return record<R>("FunctionDefinition", field("name", &R::name), field("description", &R::description),
                     field("parameters", &R::parameters), field("strict", &R::strict));
  }
};
template <>
struct Describe<oai_chat::Tool> {
  static auto description() {
    using R = oai_chat::Tool;
    return record<R>("Tool", member_field("type_", &R::type_), field("function", &R::function));
  }
};
template <>
struct Describe<oai_chat::FunctionChoice> {
  static auto description() {
    return record<oai_chat::FunctionChoice>("FunctionChoice", field("name", &oai_chat::FunctionChoice::name));
  }
};
template <>
struct Describe<oai_chat::ToolChoiceSpecific> {
  static auto description() {
    using R = oai_chat::ToolChoiceSpecific;
    return record<R>("ToolChoiceSpecific", member_field("type_", &R::type_), field("function", &R::function));
  }
};
template <>
struct Describe<oai_chat::ChatToolChoice> {
  // Gives either a bare mode text such as "auto" or the object of ToolChoiceSpecific.
  static auto description() { return untagged_union<oai_chat::ChatToolChoice>("ChatToolChoice"); }
};
template <>
struct Describe<oai_chat::JsonSchemaDefinition> {
  static auto description() {
    using R = oai_chat::JsonSchemaDefinition;
    return record<R>("JsonSchemaDefinition", field("name", &R::name), field("schema", &R::schema),
                     field("description", &R::description), field("strict", &R::strict));
  }
};
template <>
struct Describe<oai_chat::TextFormat> {
  // No fields are listed, so the tag that ResponseFormat adds is the whole content of the object.
  static auto description() { return record<oai_chat::TextFormat>("Text"); }
};
template <>
struct Describe<oai_chat::JsonObjectFormat> {
  static auto description() { return record<oai_chat::JsonObjectFormat>("JsonObject"); }
};
template <>
struct Describe<oai_chat::JsonSchemaFormat> {
  static auto description() {
    return record<oai_chat::JsonSchemaFormat>("JsonSchema",
                                              field("json_schema", &oai_chat::JsonSchemaFormat::json_schema));
  }
};
template <>
struct Describe<oai_chat::ResponseFormat> {
  static auto description() {
    // Three alternatives and three tags in the same order. Only "json_schema" is followed by a
    // further key, which has the same name as the tag.
    return tagged_union<oai_chat::ResponseFormat>("ResponseFormat", "type", {"text", "json_object", "json_schema"});
  }
};
template <>
struct Describe<oai_chat::ChatStop> {
  // One stop text is written as "END", several as ["END","STOP"]; a list of one stays a list.
  static auto description() { return untagged_union<oai_chat::ChatStop>("ChatStop"); }
};
template <>
struct Describe<oai_chat::StreamOptions> {
  static auto description() {
    // With `include_usage` unset this is an empty object, so to drop stream_options altogether the
    // request's own optional must be unset.
    return record<oai_chat::StreamOptions>("StreamOptions",
                                           field("include_usage", &oai_chat::StreamOptions::include_usage));
  }
};
template <>
struct Describe<oai_chat::ChatReasoningEffort> {
  static auto description() {
    using E = oai_chat::ChatReasoningEffort;
    return enumeration<E>("ChatReasoningEffort",
                          {{E::Minimal, "minimal"}, {E::Low, "low"}, {E::Medium, "medium"}, {E::High, "high"}});
  }
};
template <>
struct Describe<oai_chat::GenericRequest> {
  static auto description() {
    using R = oai_chat::GenericRequest;
    // Lists every member in the struct's order. A request with only a model and no messages gives
    // {"model":"m","messages":[],"stream":false}, since those three members are not optional.
    return record<R>("GenericRequest", field("model", &R::model), field("messages", &R::messages),
                     field("reasoning_effort", &R::reasoning_effort), field("stream", &R::stream),
                     field("max_completion_tokens", &R::max_completion_tokens), field("temperature", &R::temperature),
                     field("presence_penalty", &R::presence_penalty), field("frequency_penalty", &R::frequency_penalty),
                     field("top_p", &R::top_p), field("tools", &R::tools), field("tool_choice", &R::tool_choice),
                     field("parallel_tool_calls", &R::parallel_tool_calls),
                     field("response_format", &R::response_format), field("stop", &R::stop), field("seed", &R::seed),
                     field("logprobs", &R::logprobs), field("top_logprobs", &R::top_logprobs),
                     field("stream_options", &R::stream_options));
  }
};
template <>
struct Describe<oai_chat::Request> {
  static auto description() {
    using R = oai_chat::Request;
    // Keeps the order of GenericRequest for the keys both have, so the same minimal input gives
    // the same text from either record.
    return record<R>("Request", field("model", &R::model), field("messages", &R::messages), field("stream", &R::stream),
                     field("max_completion_tokens", &R::max_completion_tokens), field("temperature", &R::temperature),
                     field("presence_penalty", &R::presence_penalty), field("frequency_penalty", &R::frequency_penalty),
                     field("top_p", &R::top_p));
  }
};

}  // namespace xjson
