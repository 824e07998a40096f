// `StreamEvent`: one event of a Converse stream, the record that one event-stream frame's payload
// fills under the member its event type names ("contentBlockDelta", "messageStop", ...) or its
// exception type names ("throttlingException", ...). Read strictly (a payload that breaks a
// shape is rejected whole); only a delta's text and the four exceptions reach the reader's
// items. A stop reason is kept as the text it is: the service adds reasons over time
// ("model_context_window_exceeded"), and a finished reply must not turn into an error for it. A record may come as an
// array of its fields, which may stop before optional fields at its end.
#pragma once

#include <cstdint>
#include <optional>

#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::amazon_bedrock::language_model::response {

using vara::SharedString;

// A closed set, unlike the stop reason: a role such as "system" makes the payload fail to read.
enum class Role : std::uint8_t { User, Assistant };

// Neither field is optional, so a tool use without its id is refused, and the whole payload with
// it.
struct ToolUseStart {
  SharedString tool_use_id;
  SharedString name;
};
struct ContentBlockStartPayload {
  std::optional<ToolUseStart> tool_use;
};
// The index has to be in the payload. The 0 is just the member's initial value, not a default for
// a missing field.
struct ContentBlockStart {
  std::uint32_t content_block_index = 0;
  std::optional<ContentBlockStartPayload> start;
};
// `input` is a piece of JSON text, such as {"city": with the rest still to come, so it cannot be
// parsed on its own.
struct ToolUseDelta {
  std::optional<SharedString> input;
};
// Its `text` is separate from ContentDelta's, which is the one item_of turns into an item.
struct ReasoningDelta {
  std::optional<SharedString> text;
  std::optional<SharedString> signature;
  std::optional<SharedString> data;
};
struct ContentDelta {
  std::optional<SharedString> text;
  std::optional<ToolUseDelta> tool_use;
  std::optional<ReasoningDelta> reasoning_content;
};
// An index of -1 or 4294967296 does not fit and is refused. A missing or null `delta` is accepted
// and yields no item.
struct ContentBlockDelta {
  std::uint32_t content_block_index = 0;
  std::optional<ContentDelta> delta;
};
struct ContentBlockStop {
  std::uint32_t content_block_index = 0;
};
struct MessageStart {
  std::optional<Role> role;
};
// That the reply has closed is decided from the frame's headers, not from this record.
struct MessageStop {
  std::optional<SharedString> stop_reason;  // "end_turn", "max_tokens", ... as received
};
struct StreamUsage {
  std::uint64_t input_tokens = 0;  // 0 when missing; null is refused
  std::uint64_t output_tokens = 0;
};
struct StreamMetadata {
  std::optional<StreamUsage> usage;
};
// Shared by the four exception members and also used for exception types that have none. A missing
// message and an empty one stay distinct, since only the missing one is replaced by a fallback
// text.
struct StreamError {
  std::optional<SharedString> message;
};

// The reader sets one member per frame. A new event kind needs a member here, its field in the
// description below and a line in event_of; a new exception needs a row in kExceptions instead of
// that line.
struct StreamEvent {
  std::optional<ContentBlockStart> content_block_start;
  std::optional<ContentBlockDelta> content_block_delta;
  std::optional<ContentBlockStop> content_block_stop;
  std::optional<MessageStart> message_start;
  std::optional<MessageStop> message_stop;
  std::optional<StreamMetadata> metadata;
  std::optional<StreamError> internal_server_exception;
  std::optional<StreamError> model_stream_error_exception;
  std::optional<StreamError> throttling_exception;
  std::optional<StreamError> validation_exception;
};

// The unnamed pointer carries no value: its type selects the overload that describes that type.
// The other descriptions work the same way.
inline auto xjson_description(const Role*) {
  return xjson::enumeration<Role>("Role", {{Role::User, "user"}, {Role::Assistant, "assistant"}});
}
inline auto xjson_description(const ToolUseStart*) {
  using R = ToolUseStart;
  // camel_case turns tool_use_id into the "toolUseId" of the payload, so the names given here stay
  // those of the C++ members.
  return xjson::record<R>("ToolUseStart", xjson::field("tool_use_id", &R::tool_use_id), xjson::field("name", &R::name))
      .camel_case()
      .trailing_optional();
}
inline auto xjson_description(const ContentBlockStartPayload*) {
  using R = ContentBlockStartPayload;
  return xjson::record<R>("ContentBlockStartPayload", xjson::field("tool_use", &R::tool_use))
      .camel_case()
      .trailing_optional();
}
inline auto xjson_description(const ContentBlockStart*) {
  using R = ContentBlockStart;
  // The order of the fields is part of the format, because the array form is read by position.
  return xjson::record<R>("ContentBlockStart", xjson::field("content_block_index", &R::content_block_index),
                          xjson::field("start", &R::start))
      .camel_case()
      .trailing_optional();
}
inline auto xjson_description(const ToolUseDelta*) {
  // No camel_case here: the name is a single word and already reads the same in the payload. The
  // same goes for the other records described without it.
  return xjson::record<ToolUseDelta>("ToolUseDelta", xjson::field("input", &ToolUseDelta::input)).trailing_optional();
}
inline auto xjson_description(const ReasoningDelta*) {
  using R = ReasoningDelta;
  return xjson::record<R>("ReasoningDelta", xjson::field("text", &R::text), xjson::field("signature", &R::signature),
                          xjson::field("data", &R::data))
      .trailing_optional();
}
inline auto xjson_description(const ContentDelta*) {
  using R = ContentDelta;
  // `text` comes first, so the array ["x"] is a delta with the text "x" and nothing for the two
  // optional fields after it.
  return xjson::record<R>("ContentDelta", xjson::field("text", &R::text), xjson::field("tool_use", &R::tool_use),
                          xjson::field("reasoning_content", &R::reasoning_content))
      .camel_case()
      .trailing_optional();
}
inline auto xjson_description(const ContentBlockDelta*) {
  using R = ContentBlockDelta;
  // [0,["x"]] gives index 0 and a delta with the text "x". [] is refused, since the index is not
  // optional and cannot be left off.
  return xjson::record<R>("ContentBlockDelta", xjson::field("content_block_index", &R::content_block_index),
                          xjson::field("delta", &R::delta))
      .camel_case()
      .trailing_optional();
}
inline auto xjson_description(const ContentBlockStop*) {
  return xjson::record<ContentBlockStop>("ContentBlockStop",
                                         xjson::field("content_block_index", &ContentBlockStop::content_block_index))
      .camel_case()
      .trailing_optional();
}
inline auto xjson_description(const MessageStart*) {
  return xjson::record<MessageStart>("MessageStart", xjson::field("role", &MessageStart::role)).trailing_optional();
}
inline auto xjson_description(const MessageStop*) {
  // Accepts any string, so an unfamiliar reason passes, but a number such as 7 is refused.
  return xjson::record<MessageStop>("MessageStop", xjson::field("stop_reason", &MessageStop::stop_reason))
      .camel_case()
      .trailing_optional();
}
inline auto xjson_description(const StreamUsage*) {
  using R = StreamUsage;
  // or_default lets a count be absent: {"outputTokens":5} reads as 0 input tokens and 5 output
  // tokens.
  return xjson::record<R>("StreamUsage", xjson::field("input_tokens", &R::input_tokens).or_default(),
                          xjson::field("output_tokens", &R::output_tokens).or_default())
      .camel_case()
      .trailing_optional();
}
inline auto xjson_description(const StreamMetadata*) {
  // Fields not described, such as the "metrics" beside the usage, are passed over without an
  // error.
  return xjson::record<StreamMetadata>("StreamMetadata", xjson::field("usage", &StreamMetadata::usage))
      .trailing_optional();
}
inline auto xjson_description(const StreamError*) {
  return xjson::record<StreamError>("StreamError", xjson::field("message", &StreamError::message)).trailing_optional();
}
inline auto xjson_description(const StreamEvent*) {
  using R = StreamEvent;
  // In camel case these names are the event and exception types that event_of and kExceptions
  // compare against: content_block_delta becomes "contentBlockDelta". Those strings are written
  // out separately, so a renamed member has to be kept in step by hand.
  return xjson::record<R>("StreamEvent", xjson::field("content_block_start", &R::content_block_start),
                          xjson::field("content_block_delta", &R::content_block_delta),
                          xjson::field("content_block_stop", &R::content_block_stop),
                          xjson::field("message_start", &R::message_start),
                          xjson::field("message_stop", &R::message_stop), xjson::field("metadata", &R::metadata),
                          xjson::field("internal_server_exception", &R::internal_server_exception),
                          xjson::field("model_stream_error_exception", &R::model_stream_error_exception),
                          xjson::field("throttling_exception", &R::throttling_exception),
                          xjson::field("validation_exception", &R::validation_exception))
      .camel_case()
      .trailing_optional();
}

}  // namespace ai::provider::amazon_bedrock::language_model::response
