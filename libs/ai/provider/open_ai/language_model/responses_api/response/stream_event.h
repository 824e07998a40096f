// `ResponseStream`: one event of a streamed Responses reply, the JSON of one "data: " line.
// Fifty-six kinds told apart by "type", each with its required payload keys (undeclared keys are
// skipped); the lifecycle events carry the whole response object, the output-item events a whole
// output item, the content-part events one content part. Decoding is strict: anything the
// declarations do not admit fails the whole event. The stream reader decides which events
// matter for the reply (response_stream.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "ai/provider/open_ai/language_model/responses_api/response/output_item.h"
#include "ai/provider/open_ai/language_model/responses_api/response/output_message.h"
#include "ai/provider/open_ai/language_model/responses_api/response/response.h"
#include "vara/error/error.h"
#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::responses_api {

using vara::SharedString;

// The event kinds of which the records keep nothing but the kind.
#define VANTREL_UNIT_EVENT(Name)                  \
  struct Name {                                   \
    bool operator==(const Name&) const = default; \
  };                                              \
  inline auto xjson_description(const Name*) { return xjson::record<Name>(#Name); }

// "response.created"
struct ResponseCreated {
  // Required like the other payload keys: the zero is the member's starting value in C++, not a
  // decoding default. An event without the key fails, as "missing field `sequence_number`" shows
  // for the text delta.
  std::int64_t sequence_number = 0;
  // Decoded together with the event and just as strictly, so a fault anywhere inside it fails the
  // whole event. A "status" of "expired", for example, gives "unknown variant `expired`" and no
  // ResponseCreated at all.
  Response response;
  // Compares member by member. std::variant's operator== needs every alternative to be comparable,
  // so each record in this file declares one, even those without members.
  bool operator==(const ResponseCreated&) const = default;
};

// "response.in_progress"
struct ResponseInProgress {
  std::int64_t sequence_number = 0;
  // The same members as ResponseCreated, yet a type of its own: std::get picks an alternative by
  // type, which compiles only while that type occurs once in the variant. An alias shared by the
  // lifecycle events would break std::get<ResponseCompleted>.
  Response response;
  bool operator==(const ResponseInProgress&) const = default;
};

// "response.completed"
struct ResponseCompleted {
  std::int64_t sequence_number = 0;
  // Required members are required at the end of a reply too: without "tools" the event fails with
  // "missing field `tools`". The object may also be written as an array, which then needs all 28
  // elements; 27 are refused.
  Response response;
  bool operator==(const ResponseCompleted&) const = default;
};

// "response.failed"
struct ResponseFailed {
  std::int64_t sequence_number = 0;
  // The Response has a nullable "error" member. When it is an object it needs its "code":
  // {"message":"m"} fails with "missing field `code`", and the event is then a decoding error
  // rather than a ResponseFailed.
  Response response;
  bool operator==(const ResponseFailed&) const = default;
};

// "response.incomplete"
struct ResponseIncomplete {
  std::int64_t sequence_number = 0;
  // Its "incomplete_details" may be null or absent, but an object there needs "reason": {} fails
  // the event with "missing field `reason`".
  Response response;
  bool operator==(const ResponseIncomplete&) const = default;
};

// "response.output_item.added"
struct ResponseOutputItemAdded {
  // Told apart by the item's own "type", which must be one of 17 kinds. An unknown one, such as
  // "web_fetch_call", fails the event instead of giving an item without content, and the error
  // lists the known kinds.
  OutputItem item;
  // Read as a signed 64-bit integer with no further range check: -1 decodes as it stands, while
  // 1.0 is refused as a floating point number and 9223372036854775808, one above the largest
  // value, as an invalid integer.
  std::int64_t output_index = 0;
  std::int64_t sequence_number = 0;
  bool operator==(const ResponseOutputItemAdded&) const = default;
};

// "response.output_item.done"
struct ResponseOutputItemDone {
  // In the object form the keys may come in any order, so "item" can follow the numbers in the
  // text. In the array form it has to be the first element after the tag, because it is declared
  // first.
  OutputItem item;
  std::int64_t output_index = 0;
  std::int64_t sequence_number = 0;
  bool operator==(const ResponseOutputItemDone&) const = default;
};

// "response.content_part.added"
struct ResponseContentPartAdded {
  SharedString item_id;
  std::int64_t output_index = 0;
  std::int64_t content_index = 0;
  // Told apart by its own "type" within the event: "output_text" and "refusal" are accepted, and
  // an "input_text" part fails the event. The part's "type" does not collide with the event's, as
  // each object is decoded with its own declarations.
  Content part;
  std::int64_t sequence_number = 0;
  bool operator==(const ResponseContentPartAdded&) const = default;
};

// "response.content_part.done"
struct ResponseContentPartDone {
  SharedString item_id;
  std::int64_t output_index = 0;
  std::int64_t content_index = 0;
  Content part;
  std::int64_t sequence_number = 0;
  bool operator==(const ResponseContentPartDone&) const = default;
};

// "response.output_text.delta"
struct ResponseOutputTextDelta {
  // A plain string, not an optional: null is refused with "invalid type: null, expected a string".
  // A repeated key is refused as well, and the second value does not replace the first.
  SharedString item_id;
  std::int64_t output_index = 0;
  std::int64_t content_index = 0;
  SharedString delta;
  // Keys that are not declared here, such as the "logprobs" array, are skipped and leave no trace
  // in the record.
  std::int64_t sequence_number = 0;
  bool operator==(const ResponseOutputTextDelta&) const = default;
};

// "response.output_text.done"
struct ResponseOutputTextDone {
  SharedString item_id;
  std::int64_t output_index = 0;
  std::int64_t content_index = 0;
  // The key is "text" here, where the delta event has "delta". The two records can't stand in for
  // each other: a done event that sent "delta" would have it skipped as undeclared and then fail
  // for want of "text".
  SharedString text;
  std::int64_t sequence_number = 0;
  bool operator==(const ResponseOutputTextDone&) const = default;
};

// "response.refusal.delta": the event keeps nothing of its payload; the reader takes the refusal
// text from it as it stands (response_stream.cpp).
VANTREL_UNIT_EVENT(ResponseRefusalDelta);                  // "response.refusal.delta"
// Any two values of such a kind compare equal, since there are no members to tell them apart.
// Equality of two decoded events therefore says nothing about their payloads when the kind is
// declared by this macro.
VANTREL_UNIT_EVENT(ResponseRefusalDone);                   // "response.refusal.done"
// The fragments of the arguments are not kept. Among the decoded events, the arguments are found
// in the item of the output-item events: a "function_call" item in ResponseOutputItemDone gives
// FunctionCall { arguments: "{}", call_id: "c1", ... }.
VANTREL_UNIT_EVENT(ResponseFunctionCallArgumentsDelta);    // "response.function_call_arguments.delta"
VANTREL_UNIT_EVENT(ResponseFunctionCallArgumentsDone);     // "response.function_call_arguments.done"
VANTREL_UNIT_EVENT(ResponseFileSearchCallInProgress);      // "response.file_search_call.in_progress"
VANTREL_UNIT_EVENT(ResponseFileSearchCallSearching);       // "response.file_search_call.searching"
VANTREL_UNIT_EVENT(ResponseFileSearchCallCompleted);       // "response.file_search_call.completed"
VANTREL_UNIT_EVENT(ResponseWebSearchCallInProgress);       // "response.web_search_call.in_progress"
VANTREL_UNIT_EVENT(ResponseWebSearchCallSearching);        // "response.web_search_call.searching"
VANTREL_UNIT_EVENT(ResponseWebSearchCallCompleted);        // "response.web_search_call.completed"
VANTREL_UNIT_EVENT(ResponseReasoningSummaryPartAdded);     // "response.reasoning_summary_part.added"
VANTREL_UNIT_EVENT(ResponseReasoningSummaryPartDone);      // "response.reasoning_summary_part.done"
// The payload is not checked against any declaration, so an object with nothing but its "type"
// decodes too. The text must still be well-formed JSON within the nesting limit, because skipped
// values are parsed all the same.
VANTREL_UNIT_EVENT(ResponseReasoningSummaryTextDelta);     // "response.reasoning_summary_text.delta"
VANTREL_UNIT_EVENT(ResponseReasoningSummaryTextDone);      // "response.reasoning_summary_text.done"
VANTREL_UNIT_EVENT(ResponseReasoningTextDelta);            // "response.reasoning_text.delta"
VANTREL_UNIT_EVENT(ResponseReasoningTextDone);             // "response.reasoning_text.done"
// Keeps the kind alone, unlike the three other image generation events below, which have members.
// Giving it members later would make their keys required, and events that lack them would stop
// decoding.
VANTREL_UNIT_EVENT(ResponseImageGenerationCallCompleted);  // "response.image_generation_call.completed"

// "response.image_generation_call.generating"
struct ResponseImageGenerationCallGenerating {
  SharedString item_id;
  std::int64_t sequence_number = 0;
  // Stands after the sequence number, the other way round from the text events. The description
  // below repeats this order, and it matters for the array form.
  std::int64_t output_index = 0;
  bool operator==(const ResponseImageGenerationCallGenerating&) const = default;
};

// "response.image_generation_call.in_progress"
struct ResponseImageGenerationCallInProgress {
  SharedString item_id;
  std::int64_t sequence_number = 0;
  std::int64_t output_index = 0;
  bool operator==(const ResponseImageGenerationCallInProgress&) const = default;
};

// "response.image_generation_call.partial_image"
struct ResponseImageGenerationCallPartialImage {
  SharedString item_id;
  std::int64_t output_index = 0;
  std::int64_t partial_image_index = 0;
  // Kept as the string that was sent. Nothing in this record turns it into bytes or checks that it
  // is valid base64, so an ill-formed image does not show up as a decoding error.
  SharedString partial_image_b64;
  std::int64_t sequence_number = 0;
  bool operator==(const ResponseImageGenerationCallPartialImage&) const = default;
};

VANTREL_UNIT_EVENT(ResponseMcpCallArgumentsDelta);            // "response.mcp_call_arguments.delta"
VANTREL_UNIT_EVENT(ResponseMcpCallArgumentsDone);             // "response.mcp_call_arguments.done"
VANTREL_UNIT_EVENT(ResponseMcpCallCompleted);                 // "response.mcp_call.completed"
// Records that a call failed, but neither which one nor why, since the payload is dropped. The
// same holds for ResponseMcpListToolsFailed.
VANTREL_UNIT_EVENT(ResponseMcpCallFailed);                    // "response.mcp_call.failed"
VANTREL_UNIT_EVENT(ResponseMcpCallInProgress);                // "response.mcp_call.in_progress"
VANTREL_UNIT_EVENT(ResponseMcpListToolsCompleted);            // "response.mcp_list_tools.completed"
VANTREL_UNIT_EVENT(ResponseMcpListToolsFailed);               // "response.mcp_list_tools.failed"
VANTREL_UNIT_EVENT(ResponseMcpListToolsInProgress);           // "response.mcp_list_tools.in_progress"
VANTREL_UNIT_EVENT(ResponseCodeInterpreterCallInProgress);    // "response.code_interpreter_call.in_progress"
VANTREL_UNIT_EVENT(ResponseCodeInterpreterCallInterpreting);  // "response.code_interpreter_call.interpreting"
VANTREL_UNIT_EVENT(ResponseCodeInterpreterCallCompleted);     // "response.code_interpreter_call.completed"
VANTREL_UNIT_EVENT(ResponseCodeInterpreterCallCodeDelta);     // "response.code_interpreter_call_code.delta"
VANTREL_UNIT_EVENT(ResponseCodeInterpreterCallCodeDone);      // "response.code_interpreter_call_code.done"
// The annotation in the payload is skipped whole. Its own "type", for example "url_citation", lies
// one object deeper and is not taken for the event's tag.
VANTREL_UNIT_EVENT(ResponseOutputTextAnnotationAdded);        // "response.output_text.annotation.added"
// In the object form extra keys are skipped, but the array form must consist of the tag alone:
// ["response.queued",1] fails with "invalid length 1, expected 0 elements in sequence".
VANTREL_UNIT_EVENT(ResponseQueued);                           // "response.queued"
VANTREL_UNIT_EVENT(ResponseCustomToolCallInputDelta);         // "response.custom_tool_call_input.delta"
VANTREL_UNIT_EVENT(ResponseCustomToolCallInputDone);          // "response.custom_tool_call_input.done"

// "response.apply_patch_call_operation_diff.delta"
struct ResponseApplyPatchCallOperationDiffDelta {
  SharedString item_id;
  std::int64_t output_index = 0;
  // A piece of the diff, kept here, while the matching done event keeps nothing. A reader that
  // wants the text of the diff from these events has to join the deltas.
  SharedString delta;
  std::int64_t sequence_number = 0;
  bool operator==(const ResponseApplyPatchCallOperationDiffDelta&) const = default;
};

// Marks the end of a diff without giving its text, in contrast to ResponseOutputTextDone and
// ResponseShellCallCommandDone, which carry the finished string.
VANTREL_UNIT_EVENT(ResponseApplyPatchCallOperationDiffDone);  // "response.apply_patch_call_operation_diff.done"

// "response.shell_call_command.added"
struct ResponseShellCallCommandAdded {
  SharedString command;
  // The three shell command records have no item_id; a command is located by this index together
  // with output_index. An "item_id" in the payload would be skipped as an undeclared key.
  std::int64_t command_index = 0;
  std::int64_t output_index = 0;
  std::int64_t sequence_number = 0;
  bool operator==(const ResponseShellCallCommandAdded&) const = default;
};

// "response.shell_call_command.delta"
struct ResponseShellCallCommandDelta {
  std::int64_t command_index = 0;
  // Holds a piece of the command, where the added and done records hold a `command`. The keys
  // differ as well, so each record decodes its own kind of event and no other.
  SharedString delta;
  std::int64_t output_index = 0;
  std::int64_t sequence_number = 0;
  bool operator==(const ResponseShellCallCommandDelta&) const = default;
};

// "response.shell_call_command.done"
struct ResponseShellCallCommandDone {
  SharedString command;
  std::int64_t command_index = 0;
  std::int64_t output_index = 0;
  std::int64_t sequence_number = 0;
  bool operator==(const ResponseShellCallCommandDone&) const = default;
};

VANTREL_UNIT_EVENT(ResponseShellCallOutputContentDelta);  // "response.shell_call_output_content.delta"
VANTREL_UNIT_EVENT(ResponseShellCallOutputContentDone);   // "response.shell_call_output_content.done"

// The record of the "error" event. The service sends a null "code" for some errors. The event's
// own "type" is its tag, so `error_type` is only ever filled from the array form.
struct Error {
  // Empty both when the key is null and when it is absent; the two cases can't be told apart
  // afterwards. A value of another type is still an error: 5 fails with "invalid type: integer
  // `5`, expected a string".
  std::optional<SharedString> code;
  // The one required key of this record: {"type":"error"} alone fails with "missing field
  // `message`", while {"type":"error","message":"m"} decodes with the other members empty.
  SharedString message;
  std::optional<SharedString> error_type;
  std::optional<SharedString> param;
  // Optional here although the other records that have it require it, so that an error sent
  // without a number still reaches the reader as an Error and not as a decoding failure.
  std::optional<std::int64_t> sequence_number;
  bool operator==(const Error&) const = default;
};

// The order of the alternatives is part of the decoding: the tag list and the wrapping list in the
// description at the end of this file go by position. A new kind needs its struct, its
// description, and an entry at the same index in all three lists. As a type derived from
// std::variant it still works with std::get, and the inherited constructors let it be built
// straight from any of its records.
struct ResponseStream
    : std::variant<
          ResponseCreated, ResponseInProgress, ResponseCompleted, ResponseFailed, ResponseIncomplete,
          ResponseOutputItemAdded, ResponseOutputItemDone, ResponseContentPartAdded, ResponseContentPartDone,
          ResponseOutputTextDelta, ResponseOutputTextDone, ResponseRefusalDelta, ResponseRefusalDone,
          ResponseFunctionCallArgumentsDelta, ResponseFunctionCallArgumentsDone, ResponseFileSearchCallInProgress,
          ResponseFileSearchCallSearching, ResponseFileSearchCallCompleted, ResponseWebSearchCallInProgress,
          ResponseWebSearchCallSearching, ResponseWebSearchCallCompleted, ResponseReasoningSummaryPartAdded,
          ResponseReasoningSummaryPartDone, ResponseReasoningSummaryTextDelta, ResponseReasoningSummaryTextDone,
          ResponseReasoningTextDelta, ResponseReasoningTextDone, ResponseImageGenerationCallCompleted,
          ResponseImageGenerationCallGenerating, ResponseImageGenerationCallInProgress,
          ResponseImageGenerationCallPartialImage, ResponseMcpCallArgumentsDelta, ResponseMcpCallArgumentsDone,
          ResponseMcpCallCompleted, ResponseMcpCallFailed, ResponseMcpCallInProgress, ResponseMcpListToolsCompleted,
          ResponseMcpListToolsFailed, ResponseMcpListToolsInProgress, ResponseCodeInterpreterCallInProgress,
          ResponseCodeInterpreterCallInterpreting, ResponseCodeInterpreterCallCompleted,
          ResponseCodeInterpreterCallCodeDelta, ResponseCodeInterpreterCallCodeDone, ResponseOutputTextAnnotationAdded,
          ResponseQueued, ResponseCustomToolCallInputDelta, ResponseCustomToolCallInputDone,
          ResponseApplyPatchCallOperationDiffDelta, ResponseApplyPatchCallOperationDiffDone,
          ResponseShellCallCommandAdded, ResponseShellCallCommandDelta, ResponseShellCallCommandDone,
          ResponseShellCallOutputContentDelta, ResponseShellCallOutputContentDone, Error> {
  using variant::variant;
};

// One event from its text: parse errors and errors about the event's own "type" carry
// " at line {} column {}", errors inside its payload do not.
vara::Result<ResponseStream> decode_event(std::string_view text);
// The same from the text parsed already.
vara::Result<ResponseStream> decode_event(const xjson::Document& parsed);
// The event's diagnostic text: its kind and its fields in declared order.
std::string debug_text(const ResponseStream& event);

// The pointer parameter is unnamed and not read; its type picks the overload for the record. The
// deduced return type means the body must be visible wherever the description is used, so these
// functions are defined in the header, and `inline` lets several source files include it.
inline auto xjson_description(const ResponseCreated*) {
  using R = ResponseCreated;
  // The order of the fields fixes the array form and the diagnostic text. variant_of sets the name
  // used in errors: ["response.created",1] has one of the two elements and fails with "expected
  // struct variant ResponseStream::ResponseCreated with 2 elements".
  return xjson::record<R>("ResponseCreated", xjson::field("sequence_number", &R::sequence_number),
                          xjson::field("response", &R::response))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ResponseInProgress*) {
  using R = ResponseInProgress;
  // Declares no field for "type": the union reads the tag and picks this record before the payload
  // is decoded. Declaring it here would make a payload field of it.
  return xjson::record<R>("ResponseInProgress", xjson::field("sequence_number", &R::sequence_number),
                          xjson::field("response", &R::response))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ResponseCompleted*) {
  using R = ResponseCompleted;
  return xjson::record<R>("ResponseCompleted", xjson::field("sequence_number", &R::sequence_number),
                          xjson::field("response", &R::response))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ResponseFailed*) {
  using R = ResponseFailed;
  // The first argument is the name for diagnostics, not the JSON kind. The tie to
  // "response.failed" comes from the position of ResponseFailed in the variant and of that string
  // in the tag list.
  return xjson::record<R>("ResponseFailed", xjson::field("sequence_number", &R::sequence_number),
                          xjson::field("response", &R::response))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ResponseIncomplete*) {
  using R = ResponseIncomplete;
  return xjson::record<R>("ResponseIncomplete", xjson::field("sequence_number", &R::sequence_number),
                          xjson::field("response", &R::response))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ResponseOutputItemAdded*) {
  using R = ResponseOutputItemAdded;
  // Array elements follow this order after the tag: item, output_index, sequence_number. Moving a
  // field here changes what the array form means and what debug_text prints, while the object form
  // stays as it was.
  return xjson::record<R>("ResponseOutputItemAdded", xjson::field("item", &R::item),
                          xjson::field("output_index", &R::output_index),
                          xjson::field("sequence_number", &R::sequence_number))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ResponseOutputItemDone*) {
  using R = ResponseOutputItemDone;
  return xjson::record<R>("ResponseOutputItemDone", xjson::field("item", &R::item),
                          xjson::field("output_index", &R::output_index),
                          xjson::field("sequence_number", &R::sequence_number))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ResponseContentPartAdded*) {
  using R = ResponseContentPartAdded;
  // The part is printed as a nested record: "part: OutputText { text: \"\", annotations: [],
  // logprobs: None }", between content_index and sequence_number.
  return xjson::record<R>("ResponseContentPartAdded", xjson::field("item_id", &R::item_id),
                          xjson::field("output_index", &R::output_index),
                          xjson::field("content_index", &R::content_index), xjson::field("part", &R::part),
                          xjson::field("sequence_number", &R::sequence_number))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ResponseContentPartDone*) {
  using R = ResponseContentPartDone;
  return xjson::record<R>("ResponseContentPartDone", xjson::field("item_id", &R::item_id),
                          xjson::field("output_index", &R::output_index),
                          xjson::field("content_index", &R::content_index), xjson::field("part", &R::part),
                          xjson::field("sequence_number", &R::sequence_number))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ResponseOutputTextDelta*) {
  using R = ResponseOutputTextDelta;
  // A repeated key is reported as soon as it is met, a missing one after the whole payload has
  // been read. So {"item_id":"m","item_id":"n"} with this kind's tag gives "duplicate field
  // `item_id`", although four other keys are missing too.
  return xjson::record<R>("ResponseOutputTextDelta", xjson::field("item_id", &R::item_id),
                          xjson::field("output_index", &R::output_index),
                          xjson::field("content_index", &R::content_index), xjson::field("delta", &R::delta),
                          xjson::field("sequence_number", &R::sequence_number))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ResponseOutputTextDone*) {
  using R = ResponseOutputTextDone;
  return xjson::record<R>("ResponseOutputTextDone", xjson::field("item_id", &R::item_id),
                          xjson::field("output_index", &R::output_index),
                          xjson::field("content_index", &R::content_index), xjson::field("text", &R::text),
                          xjson::field("sequence_number", &R::sequence_number))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ResponseImageGenerationCallGenerating*) {
  using R = ResponseImageGenerationCallGenerating;
  // sequence_number comes before output_index.
  // ["response.image_generation_call.generating","ig_1",7,2] therefore gives sequence_number 7 and
  // output_index 2; with the order of the text events the two numbers would silently change
  // places.
  return xjson::record<R>("ResponseImageGenerationCallGenerating", xjson::field("item_id", &R::item_id),
                          xjson::field("sequence_number", &R::sequence_number),
                          xjson::field("output_index", &R::output_index))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ResponseImageGenerationCallInProgress*) {
  using R = ResponseImageGenerationCallInProgress;
  return xjson::record<R>("ResponseImageGenerationCallInProgress", xjson::field("item_id", &R::item_id),
                          xjson::field("sequence_number", &R::sequence_number),
                          xjson::field("output_index", &R::output_index))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ResponseImageGenerationCallPartialImage*) {
  using R = ResponseImageGenerationCallPartialImage;
  // Unlike the two image generation records above, this one puts output_index second and
  // sequence_number last, so the positions of their array forms can't be carried over.
  return xjson::record<R>("ResponseImageGenerationCallPartialImage", xjson::field("item_id", &R::item_id),
                          xjson::field("output_index", &R::output_index),
                          xjson::field("partial_image_index", &R::partial_image_index),
                          xjson::field("partial_image_b64", &R::partial_image_b64),
                          xjson::field("sequence_number", &R::sequence_number))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ResponseApplyPatchCallOperationDiffDelta*) {
  using R = ResponseApplyPatchCallOperationDiffDelta;
  return xjson::record<R>("ResponseApplyPatchCallOperationDiffDelta", xjson::field("item_id", &R::item_id),
                          xjson::field("output_index", &R::output_index), xjson::field("delta", &R::delta),
                          xjson::field("sequence_number", &R::sequence_number))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ResponseShellCallCommandAdded*) {
  using R = ResponseShellCallCommandAdded;
  return xjson::record<R>("ResponseShellCallCommandAdded", xjson::field("command", &R::command),
                          xjson::field("command_index", &R::command_index),
                          xjson::field("output_index", &R::output_index),
                          xjson::field("sequence_number", &R::sequence_number))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ResponseShellCallCommandDelta*) {
  using R = ResponseShellCallCommandDelta;
  // Starts with the index, whereas the added and done records start with the command.
  // ["response.shell_call_command.delta",0,"ls",1,2] reads as command_index 0, delta "ls",
  // output_index 1 and sequence_number 2.
  return xjson::record<R>("ResponseShellCallCommandDelta", xjson::field("command_index", &R::command_index),
                          xjson::field("delta", &R::delta), xjson::field("output_index", &R::output_index),
                          xjson::field("sequence_number", &R::sequence_number))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ResponseShellCallCommandDone*) {
  using R = ResponseShellCallCommandDone;
  return xjson::record<R>("ResponseShellCallCommandDone", xjson::field("command", &R::command),
                          xjson::field("command_index", &R::command_index),
                          xjson::field("output_index", &R::output_index),
                          xjson::field("sequence_number", &R::sequence_number))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const Error*) {
  using R = Error;
  // shown_as changes the name in the diagnostic text and leaves the JSON key "type". In the object
  // form that key is the tag, and a second one is refused as a duplicate; in the array form the
  // tag is the first element, so ["error","c","m","invalid_request_error","p",1] fills error_type.
  // There is no variant_of, so length errors speak of "struct Error with 5 elements".
  return xjson::record<R>("Error", xjson::field("code", &R::code), xjson::field("message", &R::message),
                          xjson::field("type", &R::error_type).shown_as("error_type"), xjson::field("param", &R::param),
                          xjson::field("sequence_number", &R::sequence_number));
}
inline auto xjson_description(const ResponseStream*) {
  // The tag at index i selects alternative i of ResponseStream: "response.created" is 0 and
  // ResponseCreated comes first, "error" is 55 and Error comes last. Swapping two tags of records
  // with the same fields would decode one kind as the other without any error. The order also
  // shows in the "unknown variant" message, which lists the tags as they stand here. The wrapping
  // list goes by the same positions; its last entry makes an error event print as "Error(Error {
  // ... })".
  return xjson::tagged_union<ResponseStream>("ResponseStream", "type",
                                             {"response.created",
                                              "response.in_progress",
                                              "response.completed",
                                              "response.failed",
                                              "response.incomplete",
                                              "response.output_item.added",
                                              "response.output_item.done",
                                              "response.content_part.added",
                                              "response.content_part.done",
                                              "response.output_text.delta",
                                              "response.output_text.done",
                                              "response.refusal.delta",
                                              "response.refusal.done",
                                              "response.function_call_arguments.delta",
                                              "response.function_call_arguments.done",
                                              "response.file_search_call.in_progress",
                                              "response.file_search_call.searching",
                                              "response.file_search_call.completed",
                                              "response.web_search_call.in_progress",
                                              "response.web_search_call.searching",
                                              "response.web_search_call.completed",
                                              "response.reasoning_summary_part.added",
                                              "response.reasoning_summary_part.done",
                                              "response.reasoning_summary_text.delta",
                                              "response.reasoning_summary_text.done",
                                              "response.reasoning_text.delta",
                                              "response.reasoning_text.done",
                                              "response.image_generation_call.completed",
                                              "response.image_generation_call.generating",
                                              "response.image_generation_call.in_progress",
                                              "response.image_generation_call.partial_image",
                                              "response.mcp_call_arguments.delta",
                                              "response.mcp_call_arguments.done",
                                              "response.mcp_call.completed",
                                              "response.mcp_call.failed",
                                              "response.mcp_call.in_progress",
                                              "response.mcp_list_tools.completed",
                                              "response.mcp_list_tools.failed",
                                              "response.mcp_list_tools.in_progress",
                                              "response.code_interpreter_call.in_progress",
                                              "response.code_interpreter_call.interpreting",
                                              "response.code_interpreter_call.completed",
                                              "response.code_interpreter_call_code.delta",
                                              "response.code_interpreter_call_code.done",
                                              "response.output_text.annotation.added",
                                              "response.queued",
                                              "response.custom_tool_call_input.delta",
                                              "response.custom_tool_call_input.done",
                                              "response.apply_patch_call_operation_diff.delta",
                                              "response.apply_patch_call_operation_diff.done",
                                              "response.shell_call_command.added",
                                              "response.shell_call_command.delta",
                                              "response.shell_call_command.done",
                                              "response.shell_call_output_content.delta",
                                              "response.shell_call_output_content.done",
                                              "error"})
      .wrapping({"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",     "",
                 "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",     "",
                 "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "Error"});
}

}  // namespace ai::provider::open_ai::responses_api
