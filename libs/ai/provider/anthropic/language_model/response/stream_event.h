// `ResponseStream`: one event of a streamed Anthropic Messages reply, the JSON of one "data: "
// line, told apart by "type": "message_start", "content_block_start", "content_block_delta",
// "content_block_stop", "message_delta", "message_stop", "ping" and "error". With them the
// records they carry: the starting message, usage, stop reasons, containers and context
// management. Read strictly and only read; the reader (response_stream.h) takes the text.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "ai/provider/anthropic/language_model/response/content.h"
#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::anthropic::response {

// Every enumerator needs its wire text in the matching `xjson_description` further down; one added
// only here has no JSON form.
enum class MessageType : std::uint8_t { Message };
enum class Role : std::uint8_t { Assistant, User };
// Held as an optional by both `Message` and `MessageDelta`: a reply that has just started has no
// reason to stop yet, so the value normally arrives near the end, in "message_delta".
enum class StopReason : std::uint8_t {
  EndTurn,
  StopSequence,
  ToolUse,
  MaxTokens,
  PauseTurn,
  Refusal,
  Compaction,
  ModelContextWindowExceeded,
};
enum class UsageIterationType : std::uint8_t { Compaction, Message };
enum class ContainerSkillType : std::uint8_t { Anthropic, Custom };

// One entry of `Usage::iterations`. Unlike the counts of `Usage`, these are plain numbers, so a
// default-built entry reads as 0 tokens of type `Message`.
struct UsageIteration {
  UsageIterationType type_ = UsageIterationType::Message;
  std::uint64_t input_tokens = 0;
  std::uint64_t output_tokens = 0;
};
// Shared by the starting message and the "message_delta" event. Each count is optional, so "not
// reported" stays distinct from a reported 0. The service sends running totals in "message_delta":
// an output count of 1 at the start and 15 later means 15 tokens, not 16, so a later count
// replaces the earlier one.
struct Usage {
  std::optional<std::uint64_t> input_tokens;
  std::optional<std::uint64_t> output_tokens;
  std::optional<std::uint64_t> cache_creation_input_tokens;
  std::optional<std::uint64_t> cache_read_input_tokens;
  // Absent and empty are different states here: no value means the key brought no list, an empty
  // vector means a list without entries.
  std::optional<std::vector<UsageIteration>> iterations;
};

// The message as "message_start" carries it, a shell sent before the text. The content normally
// grows through the block events that follow, and the stop fields are filled by a later
// `MessageDelta`, so code reading this record must cope with nearly all of it being absent.
struct Message {
  std::optional<SharedString> id;
  MessageType type_ = MessageType::Message;
  std::optional<Role> role;
  std::optional<SharedString> model;
  std::vector<Content> content;
  std::optional<Usage> usage;
  std::optional<StopReason> stop_reason;
  std::optional<SharedString> stop_sequence;
};

struct ContainerSkill {
  ContainerSkillType type_ = ContainerSkillType::Anthropic;
  SharedString skill_id;
  std::optional<SharedString> version;
};
// Reaches the reader through `MessageDelta::container`, so it is known only once that event has
// come. Nothing here parses `expires_at`; code that compares times has to do so itself.
struct Container {
  SharedString id;
  SharedString expires_at;  // a date-time, kept as text
  std::optional<std::vector<ContainerSkill>> skills;
};

// The counts of this record and of `ClearThinking` are 32 bits wide, while those of `Usage` have
// 64; widen before adding the two kinds together.
struct ClearToolUses {
  std::uint32_t cleared_tool_uses = 0;
  std::uint32_t cleared_input_tokens = 0;
};
struct ClearThinking {
  std::uint32_t cleared_thinking_turns = 0;
  std::uint32_t cleared_input_tokens = 0;
};
struct Compact {};
// Derives from the variant rather than naming an alias, which gives the union a type of its own.
// The inherited constructors let any one of the alternatives convert straight into it. The order
// of the alternatives matters: the tag list in its description follows it.
struct ResponseContextManagementEdit : std::variant<ClearToolUses, ClearThinking, Compact> {
  using variant::variant;
};
struct ResponseContextManagement {
  std::vector<ResponseContextManagementEdit> applied_edits;
};

// The changes to the message as a whole, not to a content block. An absent member says nothing new
// about that part of the message.
struct MessageDelta {
  std::optional<StopReason> stop_reason;
  std::optional<SharedString> stop_sequence;
  std::optional<Container> container;
  std::optional<ResponseContextManagement> context_management;
};

// The server's error detail.
struct Error {
  SharedString type_;
  SharedString message;
};

struct MessageStart {
  Message message;
};
// Opens the block at `index`. The deltas and the stop event with the same index belong to it, so a
// reader keys its open blocks by this number: start 1, delta 1, delta 1, stop 1 make up one block.
struct ContentBlockStart {
  std::uint64_t index = 0;
  ContentBlock content_block;
};
// Holds a fragment, not the block's full value so far: fragments of one index have to be joined in
// the order they arrive.
struct ContentBlockDelta {
  std::uint64_t index = 0;
  ContentDelta delta;
};
struct ContentBlockStop {
  std::uint64_t index = 0;
};
// The event around `MessageDelta`, with the usage beside the delta and not inside it. The usage
// itself is not optional here, unlike in `Message`, though each count in it still may be absent.
struct MessageDeltaEvent {
  MessageDelta delta;
  Usage usage;
};
struct MessageStop {};
struct Ping {};
// The error detail sits one level down, with the request id next to it:
// {"type":"error","error":{...},"request_id":"..."}. The outer "type" picks this event; the inner
// one is `Error::type_`.
struct ErrorEvent {
  Error error;
  std::optional<SharedString> request_id;
};

// A default-built value holds an empty `MessageStart`, the first alternative, so it can't stand
// for "no event". A new event needs a struct, a place in this list and its tag at the same place
// in the description.
struct ResponseStream : std::variant<MessageStart, ContentBlockStart, ContentBlockDelta, ContentBlockStop,
                                     MessageDeltaEvent, MessageStop, Ping, ErrorEvent> {
  using variant::variant;
};

// The unnamed pointer only selects the overload by type and is never read. As the return type is
// deduced, each description must be defined before code that calls it, which is why the bodies
// stay in the header.
inline auto xjson_description(const MessageType*) {
  return xjson::enumeration<MessageType>("MessageType", {{MessageType::Message, "message"}});
}
inline auto xjson_description(const Role*) {
  return xjson::enumeration<Role>("Role", {{Role::Assistant, "assistant"}, {Role::User, "user"}});
}
// Each text is paired with its enumerator, so the order of the pairs carries no meaning, in
// contrast to the tag lists of the unions.
inline auto xjson_description(const StopReason*) {
  using E = StopReason;
  return xjson::enumeration<E>("StopReason", {{E::EndTurn, "end_turn"},
                                              {E::StopSequence, "stop_sequence"},
                                              {E::ToolUse, "tool_use"},
                                              {E::MaxTokens, "max_tokens"},
                                              {E::PauseTurn, "pause_turn"},
                                              {E::Refusal, "refusal"},
                                              {E::Compaction, "compaction"},
                                              {E::ModelContextWindowExceeded, "model_context_window_exceeded"}});
}
inline auto xjson_description(const UsageIterationType*) {
  using E = UsageIterationType;
  return xjson::enumeration<E>("UsageIterationType", {{E::Compaction, "compaction"}, {E::Message, "message"}});
}
inline auto xjson_description(const ContainerSkillType*) {
  using E = ContainerSkillType;
  return xjson::enumeration<E>("ContainerSkillType", {{E::Anthropic, "anthropic"}, {E::Custom, "custom"}});
}
inline auto xjson_description(const UsageIteration*) {
  using R = UsageIteration;
  return xjson::record<R>("UsageIteration", xjson::member_field("type_", &R::type_),
                          xjson::field("input_tokens", &R::input_tokens),
                          xjson::field("output_tokens", &R::output_tokens));
}
inline auto xjson_description(const Usage*) {
  using R = Usage;
  return xjson::record<R>(
      "Usage", xjson::field("input_tokens", &R::input_tokens), xjson::field("output_tokens", &R::output_tokens),
      xjson::field("cache_creation_input_tokens", &R::cache_creation_input_tokens),
      xjson::field("cache_read_input_tokens", &R::cache_read_input_tokens), xjson::field("iterations", &R::iterations));
}
inline auto xjson_description(const Message*) {
  using R = Message;
  return xjson::record<R>(
      "Message", xjson::field("id", &R::id), xjson::member_field("type_", &R::type_), xjson::field("role", &R::role),
      xjson::field("model", &R::model), xjson::field("content", &R::content), xjson::field("usage", &R::usage),
      xjson::field("stop_reason", &R::stop_reason), xjson::field("stop_sequence", &R::stop_sequence));
}
inline auto xjson_description(const ContainerSkill*) {
  using R = ContainerSkill;
  return xjson::record<R>("ContainerSkill", xjson::member_field("type_", &R::type_),
                          xjson::field("skill_id", &R::skill_id), xjson::field("version", &R::version));
}
inline auto xjson_description(const Container*) {
  using R = Container;
  return xjson::record<R>("Container", xjson::field("id", &R::id), xjson::field("expires_at", &R::expires_at),
                          xjson::field("skills", &R::skills));
}
inline auto xjson_description(const ClearToolUses*) {
  using R = ClearToolUses;
  return xjson::record<R>("ClearToolUses", xjson::field("cleared_tool_uses", &R::cleared_tool_uses),
                          xjson::field("cleared_input_tokens", &R::cleared_input_tokens))
      .variant_of("ResponseContextManagementEdit");
}
inline auto xjson_description(const ClearThinking*) {
  using R = ClearThinking;
  return xjson::record<R>("ClearThinking", xjson::field("cleared_thinking_turns", &R::cleared_thinking_turns),
                          xjson::field("cleared_input_tokens", &R::cleared_input_tokens))
      .variant_of("ResponseContextManagementEdit");
}
inline auto xjson_description(const Compact*) { return xjson::record<Compact>("Compact"); }
// The tags are matched to the alternatives by position alone: the first stands for
// `ClearToolUses`, the second for `ClearThinking`, the third for `Compact`. Their number suffixes
// are part of the wire text.
inline auto xjson_description(const ResponseContextManagementEdit*) {
  return xjson::tagged_union<ResponseContextManagementEdit>(
      "ResponseContextManagementEdit", "type",
      {"clear_tool_uses_20250919", "clear_thinking_20251015", "compact_20260112"});
}
inline auto xjson_description(const ResponseContextManagement*) {
  return xjson::record<ResponseContextManagement>(
      "ResponseContextManagement", xjson::field("applied_edits", &ResponseContextManagement::applied_edits));
}
inline auto xjson_description(const MessageDelta*) {
  using R = MessageDelta;
  return xjson::record<R>("MessageDelta", xjson::field("stop_reason", &R::stop_reason),
                          xjson::field("stop_sequence", &R::stop_sequence), xjson::field("container", &R::container),
                          xjson::field("context_management", &R::context_management));
}
inline auto xjson_description(const Error*) {
  return xjson::record<Error>("Error", xjson::member_field("type_", &Error::type_),
                              xjson::field("message", &Error::message));
}
inline auto xjson_description(const MessageStart*) {
  return xjson::record<MessageStart>("MessageStart", xjson::field("message", &MessageStart::message))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ContentBlockStart*) {
  using R = ContentBlockStart;
  return xjson::record<R>("ContentBlockStart", xjson::field("index", &R::index),
                          xjson::field("content_block", &R::content_block))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ContentBlockDelta*) {
  using R = ContentBlockDelta;
  return xjson::record<R>("ContentBlockDelta", xjson::field("index", &R::index), xjson::field("delta", &R::delta))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ContentBlockStop*) {
  return xjson::record<ContentBlockStop>("ContentBlockStop", xjson::field("index", &ContentBlockStop::index))
      .variant_of("ResponseStream");
}
// Described as "MessageDelta", the same name as the record inside it; the C++ types need two names
// because both live in this namespace. `ErrorEvent` and `Error` share the name "Error" in the same
// way.
inline auto xjson_description(const MessageDeltaEvent*) {
  using R = MessageDeltaEvent;
  return xjson::record<R>("MessageDelta", xjson::field("delta", &R::delta), xjson::field("usage", &R::usage))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const MessageStop*) { return xjson::record<MessageStop>("MessageStop"); }
inline auto xjson_description(const Ping*) { return xjson::record<Ping>("Ping"); }
inline auto xjson_description(const ErrorEvent*) {
  using R = ErrorEvent;
  return xjson::record<R>("Error", xjson::field("error", &R::error), xjson::field("request_id", &R::request_id))
      .variant_of("ResponseStream");
}
// The eight tags follow the order of the variant's alternatives. Swapping two of them would still
// compile, but would read, say, the JSON of a "content_block_stop" as another event's record.
inline auto xjson_description(const ResponseStream*) {
  return xjson::tagged_union<ResponseStream>("ResponseStream", "type",
                                             {"message_start", "content_block_start", "content_block_delta",
                                              "content_block_stop", "message_delta", "message_stop", "ping", "error"});
}

}  // namespace ai::provider::anthropic::response
