// The Hugging Face stream events: `ResponseStream`, into which the JSON data of each
// server-sent event is decoded, with the reduced records that the created and output-item events
// carry. Decoding and debug texts only; nothing here writes events.
//
//   auto event = TRY(xjson::from_str<ResponseStream>(data));
//   XLOG_DEBUG(target, "response_stream={}", xjson::debug_text(event));
//
// Guarantees: the "type" member (anywhere in the object, once, a string) selects the kind by
// exact comparison; a type outside the listed ones gives `Unknown` and nothing else in the object
// is read. Otherwise the other members are the kind's: undeclared ones are skipped, a declared one
// given twice fails, the first missing required one fails naming it, `sequence_number` may be
// absent or null. A failure anywhere inside (the response object, an output item of an unlisted
// kind) fails the whole event. Not done here: what an event means for the reply text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ai/provider/hugging_face/language_model/responses_api/response.h"
#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::hugging_face::responses_api {

// The response as the created event first announces it.
struct ResponseCreatedPayload {
  // In these records a plain member is required and an optional one may be missing or null, so a
  // created event without `id` or `model` fails.
  SharedString id;
  std::optional<SharedString> object;
  // The 0 is only the value before reading; a missing `created_at` fails and never passes as 0.
  std::int64_t created_at = 0;
  std::optional<SharedString> status;
  SharedString model;
  bool operator==(const ResponseCreatedPayload&) const = default;
};

// The reduced output items of the output-item events. Message, reasoning, tool-server call and
// function call read the same keys in both unions; only the finished tool listing keeps its tools.
struct ItemMessage {
  SharedString id;
  // An item that has just been added may come without a role, and still reads.
  std::optional<SharedString> role;
  std::optional<SharedString> status;
  bool operator==(const ItemMessage&) const = default;
};
// Keeps no reasoning text: content sent inside the item is skipped, and the text itself comes in
// the reasoning events.
struct ItemReasoning {
  SharedString id;
  std::optional<SharedString> status;
  bool operator==(const ItemReasoning&) const = default;
};
struct ItemMcpCall {
  SharedString id;
  SharedString server_label;
  SharedString name;
  // Arguments are held as one text and not parsed here; a JSON object in this place would be the
  // wrong type and fail the event.
  SharedString arguments;
  // None means missing or null, while an empty output text is present and empty.
  std::optional<SharedString> output;
  bool operator==(const ItemMcpCall&) const = default;
};
struct ItemFunctionCall {
  SharedString id;
  // A second identifier beside `id`; both are required, and neither stands in for the other.
  SharedString call_id;
  SharedString name;
  SharedString arguments;
  std::optional<SharedString> output;
  bool operator==(const ItemFunctionCall&) const = default;
};
// The form used when the listing is added: a `tools` key, if sent, is skipped, so its shape cannot
// fail the event.
struct AddedMcpListTools {
  SharedString id;
  SharedString server_label;
  bool operator==(const AddedMcpListTools&) const = default;
};
struct DoneMcpListTools {
  SharedString id;
  SharedString server_label;
  // Each tool stays raw JSON, so its schema is not checked. A missing list and an empty one are
  // different values.
  std::optional<std::vector<xjson::JsonValue>> tools;
  bool operator==(const DoneMcpListTools&) const = default;
};

// "message", "reasoning", "mcp_list_tools", "mcp_call", "function_call".
struct OutputItemAdded : std::variant<ItemMessage, ItemReasoning, AddedMcpListTools, ItemMcpCall, ItemFunctionCall> {
  using variant::variant;
};
// "message", "mcp_list_tools", "mcp_call", "function_call", "reasoning".
struct OutputItemDone : std::variant<ItemMessage, DoneMcpListTools, ItemMcpCall, ItemFunctionCall, ItemReasoning> {
  using variant::variant;
};

// "response.created"
struct ResponseCreated {
  // The one declared member: a `sequence_number` sent with this event is skipped. `event_item`
  // takes only the id from the response, but the other required keys must still be there.
  ResponseCreatedPayload response;
  bool operator==(const ResponseCreated&) const = default;
};
// "response.in_progress"
struct ResponseInProgress {
  // The event's response is not declared, so a bare {"id":"resp_1"} under it is skipped instead of
  // failing for its missing keys.
  std::optional<std::int64_t> sequence_number;
  bool operator==(const ResponseInProgress&) const = default;
};
// "response.output_item.added"
struct ResponseOutputItemAdded {
  std::int64_t output_index = 0;
  // Chosen by the item's own "type". Unlike the event union this one has no `Unknown`, so an item
  // of type "web_search_call" fails the whole event.
  OutputItemAdded item;
  std::optional<std::int64_t> sequence_number;
  bool operator==(const ResponseOutputItemAdded&) const = default;
};
// "response.output_item.done"
struct ResponseOutputItemDone {
  std::int64_t output_index = 0;
  // Uses the finished union, whose tool listing can carry `tools`; otherwise the item kinds are
  // the same as for the added event.
  OutputItemDone item;
  std::optional<std::int64_t> sequence_number;
  bool operator==(const ResponseOutputItemDone&) const = default;
};
// "response.output_text.delta"
struct ResponseOutputTextDelta {
  // Required although `event_item` only logs it: a delta without it is a format error and its text
  // is lost.
  SharedString item_id;
  std::int64_t output_index = 0;
  std::int64_t content_index = 0;
  // A piece of the reply text, not the text so far; it may be empty, and `event_item` moves it
  // into the content item.
  SharedString delta;
  std::optional<std::int64_t> sequence_number;
  bool operator==(const ResponseOutputTextDelta&) const = default;
};
// "response.reasoning_text.delta"
struct ResponseReasoningTextDelta {
  SharedString item_id;
  std::int64_t output_index = 0;
  std::int64_t content_index = 0;
  // Must be present even though this event gives no item; without it the event fails to decode and
  // an error item appears in the stream.
  SharedString delta;
  std::optional<std::int64_t> sequence_number;
  bool operator==(const ResponseReasoningTextDelta&) const = default;
};
// "response.reasoning_text.done"
struct ResponseReasoningTextDone {
  SharedString item_id;
  std::int64_t output_index = 0;
  std::int64_t content_index = 0;
  // The key is `text` here, where the delta event has `delta`.
  SharedString text;
  std::optional<std::int64_t> sequence_number;
  bool operator==(const ResponseReasoningTextDone&) const = default;
};
// "response.completed"
struct ResponseCompleted {
  // The full response is read, so a bad usage count or output item fails the completed event as a
  // whole, though `event_item` looks only at `error`.
  Response response;
  std::optional<std::int64_t> sequence_number;
  bool operator==(const ResponseCompleted&) const = default;
};
// "response.failed"
struct ResponseFailed {
  // A response sent with the failure is skipped along with any message in it, and `event_item`
  // reports a fixed text.
  std::optional<std::int64_t> sequence_number;
  bool operator==(const ResponseFailed&) const = default;
};
// The part of the response an incomplete event carries that tells why it stopped.
struct IncompleteResponse {
  // May be absent, but once present it must have its reason: an empty object here fails the event.
  std::optional<IncompleteDetails> incomplete_details;
  bool operator==(const IncompleteResponse&) const = default;
};
// "response.incomplete": the response stopped before it was complete (the output limit, a filter).
struct ResponseIncomplete {
  // Absent is allowed, so a bare {"type":"response.incomplete"} still decodes and is reported
  // without a reason.
  std::optional<IncompleteResponse> response;
  std::optional<std::int64_t> sequence_number;
  bool operator==(const ResponseIncomplete&) const = default;
};
// The record nested under "error" in the error event's second form.
struct ErrorDetail {
  // Optional, so an error record without a message still decodes, and the reader falls back to its
  // general text.
  std::optional<SharedString> message;
  bool operator==(const ErrorDetail&) const = default;
};
// "error": a failure of the reply, its message at the top ({"type": "error", "message": ...}) or
// nested ({"type": "error", "error": {"message": ...}}).
struct ErrorEvent {
  // Raw JSON, so a code may be a text such as "bad_request" or a number without failing the event.
  // It does not go into the error item.
  std::optional<xjson::JsonValue> code;
  // Looked at before the nested message, which counts only when this one is absent.
  std::optional<SharedString> message;
  std::optional<ErrorDetail> error;
  std::optional<std::int64_t> sequence_number;
  bool operator==(const ErrorEvent&) const = default;
};
// Any other type.
struct Unknown {
  // With no members any two values are equal; the type text that led here is not kept.
  bool operator==(const Unknown&) const = default;
};

// The order of the alternatives is part of the decoding: `kTags` in stream_event.cpp lists the
// tags by the same index. A kind added or moved here needs the same change there, or a tag would
// be read as the wrong kind. `Unknown` must stay last, since the tag table is sized to leave out
// exactly the final alternative.
struct ResponseStream
    : std::variant<ResponseCreated, ResponseInProgress, ResponseOutputItemAdded, ResponseOutputItemDone,
                   ResponseOutputTextDelta, ResponseReasoningTextDelta, ResponseReasoningTextDone, ResponseCompleted,
                   ResponseFailed, ResponseIncomplete, ErrorEvent, Unknown> {
  using variant::variant;
};

// The event union's reading: a tagged union whose unlisted tags fall to `Unknown`.
class ResponseStreamDescription {
 public:
  // Returns false after recording the failure in `cx`; `out` is then not to be used, as it may
  // hold a partly read kind.
  bool decode(xjson::Value value, ResponseStream& out, xjson::DecodeContext& cx) const;
  // Passes on to the held kind's own debug text and adds no name for the union.
  void debug(const ResponseStream& value, std::string& out) const;
};

}  // namespace ai::provider::hugging_face::responses_api

template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::ResponseCreatedPayload> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::ResponseCreatedPayload;
    // The order of the fields matters for errors: with several required keys missing, the first
    // one listed is named.
    return record<R>("ResponseCreatedPayload", field("id", &R::id), field("object", &R::object),
                     field("created_at", &R::created_at), field("status", &R::status), field("model", &R::model));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::ItemMessage> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::ItemMessage;
    // The text given here, not the C++ type name, names the record; such names can reach error
    // messages, as in "expected struct Response".
    return record<R>("Message", field("id", &R::id), field("role", &R::role), field("status", &R::status));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::ItemReasoning> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::ItemReasoning;
    // Adding a content member would need both the struct member and a field here; until it is
    // listed, the key is skipped.
    return record<R>("Reasoning", field("id", &R::id), field("status", &R::status));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::ItemMcpCall> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::ItemMcpCall;
    // `output` is the only optional key of the five, so a call that has no result yet still reads.
    return record<R>("McpCall", field("id", &R::id), field("server_label", &R::server_label), field("name", &R::name),
                     field("arguments", &R::arguments), field("output", &R::output));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::ItemFunctionCall> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::ItemFunctionCall;
    // Differs from the tool-server call only in having `call_id` where that has `server_label`.
    return record<R>("FunctionCall", field("id", &R::id), field("call_id", &R::call_id), field("name", &R::name),
                     field("arguments", &R::arguments), field("output", &R::output));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::AddedMcpListTools> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::AddedMcpListTools;
    // Shares its record name with the finished form below. The two never meet in one union, so the
    // tag stays unambiguous.
    return record<R>("McpListTools", field("id", &R::id), field("server_label", &R::server_label));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::DoneMcpListTools> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::DoneMcpListTools;
    return record<R>("McpListTools", field("id", &R::id), field("server_label", &R::server_label),
                     field("tools", &R::tools));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::OutputItemAdded> {
  static auto description() {
    // Tags pair with the variant's alternatives by position: the third, "mcp_list_tools", selects
    // `AddedMcpListTools`. Reordering one list without the other would read items as the wrong
    // kind.
    return tagged_union<ai::provider::hugging_face::responses_api::OutputItemAdded>(
        "OutputItemAdded", "type", {"message", "reasoning", "mcp_list_tools", "mcp_call", "function_call"});
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::OutputItemDone> {
  static auto description() {
    // Not the same order as for the added items: "reasoning" is second there and last here.
    // Copying that list over would pair "reasoning" with `DoneMcpListTools`.
    return tagged_union<ai::provider::hugging_face::responses_api::OutputItemDone>(
        "OutputItemDone", "type", {"message", "mcp_list_tools", "mcp_call", "function_call", "reasoning"});
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::ResponseCreated> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::ResponseCreated;
    // No kind lists "type" as a field; `decode_kind` passes that key to the record's decoder
    // separately.
    return record<R>("ResponseCreated", field("response", &R::response));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::ResponseInProgress> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::ResponseInProgress;
    // With its one field optional, an in-progress event needs nothing but its type.
    return record<R>("ResponseInProgress", field("sequence_number", &R::sequence_number));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::ResponseOutputItemAdded> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::ResponseOutputItemAdded;
    // `output_index` and `item` are required, and only the sequence number may be left out.
    return record<R>("ResponseOutputItemAdded", field("output_index", &R::output_index), field("item", &R::item),
                     field("sequence_number", &R::sequence_number));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::ResponseOutputItemDone> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::ResponseOutputItemDone;
    // Same keys as the added event, but `item` is read by the `OutputItemDone` union.
    return record<R>("ResponseOutputItemDone", field("output_index", &R::output_index), field("item", &R::item),
                     field("sequence_number", &R::sequence_number));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::ResponseOutputTextDelta> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::ResponseOutputTextDelta;
    // Five keys, four of them required; an event with only a `delta` fails, naming `item_id`.
    return record<R>("ResponseOutputTextDelta", field("item_id", &R::item_id), field("output_index", &R::output_index),
                     field("content_index", &R::content_index), field("delta", &R::delta),
                     field("sequence_number", &R::sequence_number));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::ResponseReasoningTextDelta> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::ResponseReasoningTextDelta;
    // Key for key the same as the output-text delta, so only the tag keeps reasoning from being
    // taken for reply text.
    return record<R>("ResponseReasoningTextDelta", field("item_id", &R::item_id),
                     field("output_index", &R::output_index), field("content_index", &R::content_index),
                     field("delta", &R::delta), field("sequence_number", &R::sequence_number));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::ResponseReasoningTextDone> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::ResponseReasoningTextDone;
    return record<R>("ResponseReasoningTextDone", field("item_id", &R::item_id),
                     field("output_index", &R::output_index), field("content_index", &R::content_index),
                     field("text", &R::text), field("sequence_number", &R::sequence_number));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::ResponseCompleted> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::ResponseCompleted;
    // `response` is required here, unlike in the incomplete event, so a bare completed event fails
    // to decode.
    return record<R>("ResponseCompleted", field("response", &R::response),
                     field("sequence_number", &R::sequence_number));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::ResponseFailed> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::ResponseFailed;
    // Nothing is required, so {"type":"response.failed"} alone is a valid event.
    return record<R>("ResponseFailed", field("sequence_number", &R::sequence_number));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::IncompleteResponse> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::IncompleteResponse;
    // The response's id, status and other keys are skipped, so this reduced form does not need the
    // four keys a full `Response` requires.
    return record<R>("IncompleteResponse", field("incomplete_details", &R::incomplete_details));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::ResponseIncomplete> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::ResponseIncomplete;
    // `response` is the reduced record above; reading a full `Response` instead would turn a short
    // incomplete event into a format error.
    return record<R>("ResponseIncomplete", field("response", &R::response),
                     field("sequence_number", &R::sequence_number));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::ErrorDetail> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::ErrorDetail;
    // Other keys of the nested record, such as its own "type", are skipped and play no part in
    // choosing the event's kind.
    return record<R>("ErrorDetail", field("message", &R::message));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::ErrorEvent> {
  static auto description() {
    using R = ai::provider::hugging_face::responses_api::ErrorEvent;
    // Every key is optional, so an error event decodes with nothing but its type and then gets the
    // general text.
    return record<R>("Error", field("code", &R::code), field("message", &R::message), field("error", &R::error),
                     field("sequence_number", &R::sequence_number));
  }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::Unknown> {
  // Has no fields; `ResponseStreamDescription` assigns this kind directly and does not decode into
  // it.
  static auto description() { return record<ai::provider::hugging_face::responses_api::Unknown>("Unknown"); }
};
template <>
struct xjson::Describe<ai::provider::hugging_face::responses_api::ResponseStream> {
  // A hand-written description in place of `tagged_union`, which the item unions use and which
  // rejects a tag it does not list; here such a tag must give `Unknown`.
  static auto description() { return ai::provider::hugging_face::responses_api::ResponseStreamDescription{}; }
};
