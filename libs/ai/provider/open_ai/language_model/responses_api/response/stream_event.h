// `ResponseStream`: one event of a streamed Responses reply, the JSON of one "data: " line.
// Fifty-six kinds told apart by "type", each with its required payload keys (undeclared keys are
// skipped); the lifecycle events carry the whole response object, the output-item events a whole
// output item, the content-part events one content part. Decoding is strict: anything the
// declarations do not admit fails the whole event. The stream reader decides which events
// matter for the reply (response_stream.h).
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "ai/provider/open_ai/language_model/responses_api/response/output_item.h"
#include "ai/provider/open_ai/language_model/responses_api/response/output_message.h"
#include "ai/provider/open_ai/language_model/responses_api/response/response.h"
#include "dore/shared_string/shared_string.h"
#include "vara/error/error.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::responses_api {

using dore::SharedString;

// "response.created"
struct ResponseCreated {
  std::int64_t sequence_number = 0;
  Response response;
  bool operator==(const ResponseCreated&) const = default;
};

// "response.in_progress"
struct ResponseInProgress {
  std::int64_t sequence_number = 0;
  Response response;
  bool operator==(const ResponseInProgress&) const = default;
};

// "response.completed"
struct ResponseCompleted {
  std::int64_t sequence_number = 0;
  Response response;
  bool operator==(const ResponseCompleted&) const = default;
};

// "response.failed"
struct ResponseFailed {
  std::int64_t sequence_number = 0;
  Response response;
  bool operator==(const ResponseFailed&) const = default;
};

// "response.incomplete"
struct ResponseIncomplete {
  std::int64_t sequence_number = 0;
  Response response;
  bool operator==(const ResponseIncomplete&) const = default;
};

// "response.output_item.added"
struct ResponseOutputItemAdded {
  OutputItem item;
  std::int64_t output_index = 0;
  std::int64_t sequence_number = 0;
  bool operator==(const ResponseOutputItemAdded&) const = default;
};

// "response.output_item.done"
struct ResponseOutputItemDone {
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
  SharedString item_id;
  std::int64_t output_index = 0;
  std::int64_t content_index = 0;
  SharedString delta;
  std::int64_t sequence_number = 0;
  bool operator==(const ResponseOutputTextDelta&) const = default;
};

// "response.output_text.done"
struct ResponseOutputTextDone {
  SharedString item_id;
  std::int64_t output_index = 0;
  std::int64_t content_index = 0;
  SharedString text;
  std::int64_t sequence_number = 0;
  bool operator==(const ResponseOutputTextDone&) const = default;
};

// "response.refusal.delta"
struct ResponseRefusalDelta {
  SharedString item_id;
  std::int64_t output_index = 0;
  std::int64_t content_index = 0;
  SharedString delta;
  std::int64_t sequence_number = 0;
  bool operator==(const ResponseRefusalDelta&) const = default;
};

// "response.refusal.done"
struct ResponseRefusalDone {
  bool operator==(const ResponseRefusalDone&) const = default;
};

// "response.function_call_arguments.delta"
struct ResponseFunctionCallArgumentsDelta {
  bool operator==(const ResponseFunctionCallArgumentsDelta&) const = default;
};

// "response.function_call_arguments.done"
struct ResponseFunctionCallArgumentsDone {
  bool operator==(const ResponseFunctionCallArgumentsDone&) const = default;
};

// "response.file_search_call.in_progress"
struct ResponseFileSearchCallInProgress {
  bool operator==(const ResponseFileSearchCallInProgress&) const = default;
};

// "response.file_search_call.searching"
struct ResponseFileSearchCallSearching {
  bool operator==(const ResponseFileSearchCallSearching&) const = default;
};

// "response.file_search_call.completed"
struct ResponseFileSearchCallCompleted {
  bool operator==(const ResponseFileSearchCallCompleted&) const = default;
};

// "response.web_search_call.in_progress"
struct ResponseWebSearchCallInProgress {
  bool operator==(const ResponseWebSearchCallInProgress&) const = default;
};

// "response.web_search_call.searching"
struct ResponseWebSearchCallSearching {
  bool operator==(const ResponseWebSearchCallSearching&) const = default;
};

// "response.web_search_call.completed"
struct ResponseWebSearchCallCompleted {
  bool operator==(const ResponseWebSearchCallCompleted&) const = default;
};

// "response.reasoning_summary_part.added"
struct ResponseReasoningSummaryPartAdded {
  bool operator==(const ResponseReasoningSummaryPartAdded&) const = default;
};

// "response.reasoning_summary_part.done"
struct ResponseReasoningSummaryPartDone {
  bool operator==(const ResponseReasoningSummaryPartDone&) const = default;
};

// "response.reasoning_summary_text.delta"
struct ResponseReasoningSummaryTextDelta {
  bool operator==(const ResponseReasoningSummaryTextDelta&) const = default;
};

// "response.reasoning_summary_text.done"
struct ResponseReasoningSummaryTextDone {
  bool operator==(const ResponseReasoningSummaryTextDone&) const = default;
};

// "response.reasoning_text.delta"
struct ResponseReasoningTextDelta {
  bool operator==(const ResponseReasoningTextDelta&) const = default;
};

// "response.reasoning_text.done"
struct ResponseReasoningTextDone {
  bool operator==(const ResponseReasoningTextDone&) const = default;
};

// "response.image_generation_call.completed"
struct ResponseImageGenerationCallCompleted {
  bool operator==(const ResponseImageGenerationCallCompleted&) const = default;
};

// "response.image_generation_call.generating"
struct ResponseImageGenerationCallGenerating {
  SharedString item_id;
  std::int64_t sequence_number = 0;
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
  SharedString partial_image_b64;
  std::int64_t sequence_number = 0;
  bool operator==(const ResponseImageGenerationCallPartialImage&) const = default;
};

// "response.mcp_call_arguments.delta"
struct ResponseMcpCallArgumentsDelta {
  bool operator==(const ResponseMcpCallArgumentsDelta&) const = default;
};

// "response.mcp_call_arguments.done"
struct ResponseMcpCallArgumentsDone {
  bool operator==(const ResponseMcpCallArgumentsDone&) const = default;
};

// "response.mcp_call.completed"
struct ResponseMcpCallCompleted {
  bool operator==(const ResponseMcpCallCompleted&) const = default;
};

// "response.mcp_call.failed"
struct ResponseMcpCallFailed {
  bool operator==(const ResponseMcpCallFailed&) const = default;
};

// "response.mcp_call.in_progress"
struct ResponseMcpCallInProgress {
  bool operator==(const ResponseMcpCallInProgress&) const = default;
};

// "response.mcp_list_tools.completed"
struct ResponseMcpListToolsCompleted {
  bool operator==(const ResponseMcpListToolsCompleted&) const = default;
};

// "response.mcp_list_tools.failed"
struct ResponseMcpListToolsFailed {
  bool operator==(const ResponseMcpListToolsFailed&) const = default;
};

// "response.mcp_list_tools.in_progress"
struct ResponseMcpListToolsInProgress {
  bool operator==(const ResponseMcpListToolsInProgress&) const = default;
};

// "response.code_interpreter_call.in_progress"
struct ResponseCodeInterpreterCallInProgress {
  bool operator==(const ResponseCodeInterpreterCallInProgress&) const = default;
};

// "response.code_interpreter_call.interpreting"
struct ResponseCodeInterpreterCallInterpreting {
  bool operator==(const ResponseCodeInterpreterCallInterpreting&) const = default;
};

// "response.code_interpreter_call.completed"
struct ResponseCodeInterpreterCallCompleted {
  bool operator==(const ResponseCodeInterpreterCallCompleted&) const = default;
};

// "response.code_interpreter_call_code.delta"
struct ResponseCodeInterpreterCallCodeDelta {
  bool operator==(const ResponseCodeInterpreterCallCodeDelta&) const = default;
};

// "response.code_interpreter_call_code.done"
struct ResponseCodeInterpreterCallCodeDone {
  bool operator==(const ResponseCodeInterpreterCallCodeDone&) const = default;
};

// "response.output_text.annotation.added"
struct ResponseOutputTextAnnotationAdded {
  bool operator==(const ResponseOutputTextAnnotationAdded&) const = default;
};

// "response.queued"
struct ResponseQueued {
  bool operator==(const ResponseQueued&) const = default;
};

// "response.custom_tool_call_input.delta"
struct ResponseCustomToolCallInputDelta {
  bool operator==(const ResponseCustomToolCallInputDelta&) const = default;
};

// "response.custom_tool_call_input.done"
struct ResponseCustomToolCallInputDone {
  bool operator==(const ResponseCustomToolCallInputDone&) const = default;
};

// "response.apply_patch_call_operation_diff.delta"
struct ResponseApplyPatchCallOperationDiffDelta {
  SharedString item_id;
  std::int64_t output_index = 0;
  SharedString delta;
  std::int64_t sequence_number = 0;
  bool operator==(const ResponseApplyPatchCallOperationDiffDelta&) const = default;
};

// "response.apply_patch_call_operation_diff.done"
struct ResponseApplyPatchCallOperationDiffDone {
  bool operator==(const ResponseApplyPatchCallOperationDiffDone&) const = default;
};

// "response.shell_call_command.added"
struct ResponseShellCallCommandAdded {
  SharedString command;
  std::int64_t command_index = 0;
  std::int64_t output_index = 0;
  std::int64_t sequence_number = 0;
  bool operator==(const ResponseShellCallCommandAdded&) const = default;
};

// "response.shell_call_command.delta"
struct ResponseShellCallCommandDelta {
  std::int64_t command_index = 0;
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

// "response.shell_call_output_content.delta"
struct ResponseShellCallOutputContentDelta {
  bool operator==(const ResponseShellCallOutputContentDelta&) const = default;
};

// "response.shell_call_output_content.done"
struct ResponseShellCallOutputContentDone {
  bool operator==(const ResponseShellCallOutputContentDone&) const = default;
};

// The record of the "error" event. The service sends a null "code" for some errors. The event's
// own "type" is its tag, so `error_type` is only ever filled from the array form.
struct Error {
  std::optional<SharedString> code;
  SharedString message;
  std::optional<SharedString> error_type;
  std::optional<SharedString> param;
  std::optional<std::int64_t> sequence_number;
  bool operator==(const Error&) const = default;
};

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

inline auto xjson_description(const ResponseCreated*) {
  using R = ResponseCreated;
  return xjson::record<R>("ResponseCreated", xjson::field("sequence_number", &R::sequence_number),
                          xjson::field("response", &R::response))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ResponseInProgress*) {
  using R = ResponseInProgress;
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
inline auto xjson_description(const ResponseRefusalDelta*) {
  using R = ResponseRefusalDelta;
  return xjson::record<R>("ResponseRefusalDelta", xjson::field("item_id", &R::item_id),
                          xjson::field("output_index", &R::output_index),
                          xjson::field("content_index", &R::content_index), xjson::field("delta", &R::delta),
                          xjson::field("sequence_number", &R::sequence_number))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ResponseRefusalDone*) {
  return xjson::record<ResponseRefusalDone>("ResponseRefusalDone");
}
inline auto xjson_description(const ResponseFunctionCallArgumentsDelta*) {
  return xjson::record<ResponseFunctionCallArgumentsDelta>("ResponseFunctionCallArgumentsDelta");
}
inline auto xjson_description(const ResponseFunctionCallArgumentsDone*) {
  return xjson::record<ResponseFunctionCallArgumentsDone>("ResponseFunctionCallArgumentsDone");
}
inline auto xjson_description(const ResponseFileSearchCallInProgress*) {
  return xjson::record<ResponseFileSearchCallInProgress>("ResponseFileSearchCallInProgress");
}
inline auto xjson_description(const ResponseFileSearchCallSearching*) {
  return xjson::record<ResponseFileSearchCallSearching>("ResponseFileSearchCallSearching");
}
inline auto xjson_description(const ResponseFileSearchCallCompleted*) {
  return xjson::record<ResponseFileSearchCallCompleted>("ResponseFileSearchCallCompleted");
}
inline auto xjson_description(const ResponseWebSearchCallInProgress*) {
  return xjson::record<ResponseWebSearchCallInProgress>("ResponseWebSearchCallInProgress");
}
inline auto xjson_description(const ResponseWebSearchCallSearching*) {
  return xjson::record<ResponseWebSearchCallSearching>("ResponseWebSearchCallSearching");
}
inline auto xjson_description(const ResponseWebSearchCallCompleted*) {
  return xjson::record<ResponseWebSearchCallCompleted>("ResponseWebSearchCallCompleted");
}
inline auto xjson_description(const ResponseReasoningSummaryPartAdded*) {
  return xjson::record<ResponseReasoningSummaryPartAdded>("ResponseReasoningSummaryPartAdded");
}
inline auto xjson_description(const ResponseReasoningSummaryPartDone*) {
  return xjson::record<ResponseReasoningSummaryPartDone>("ResponseReasoningSummaryPartDone");
}
inline auto xjson_description(const ResponseReasoningSummaryTextDelta*) {
  return xjson::record<ResponseReasoningSummaryTextDelta>("ResponseReasoningSummaryTextDelta");
}
inline auto xjson_description(const ResponseReasoningSummaryTextDone*) {
  return xjson::record<ResponseReasoningSummaryTextDone>("ResponseReasoningSummaryTextDone");
}
inline auto xjson_description(const ResponseReasoningTextDelta*) {
  return xjson::record<ResponseReasoningTextDelta>("ResponseReasoningTextDelta");
}
inline auto xjson_description(const ResponseReasoningTextDone*) {
  return xjson::record<ResponseReasoningTextDone>("ResponseReasoningTextDone");
}
inline auto xjson_description(const ResponseImageGenerationCallCompleted*) {
  return xjson::record<ResponseImageGenerationCallCompleted>("ResponseImageGenerationCallCompleted");
}
inline auto xjson_description(const ResponseImageGenerationCallGenerating*) {
  using R = ResponseImageGenerationCallGenerating;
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
  return xjson::record<R>("ResponseImageGenerationCallPartialImage", xjson::field("item_id", &R::item_id),
                          xjson::field("output_index", &R::output_index),
                          xjson::field("partial_image_index", &R::partial_image_index),
                          xjson::field("partial_image_b64", &R::partial_image_b64),
                          xjson::field("sequence_number", &R::sequence_number))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ResponseMcpCallArgumentsDelta*) {
  return xjson::record<ResponseMcpCallArgumentsDelta>("ResponseMcpCallArgumentsDelta");
}
inline auto xjson_description(const ResponseMcpCallArgumentsDone*) {
  return xjson::record<ResponseMcpCallArgumentsDone>("ResponseMcpCallArgumentsDone");
}
inline auto xjson_description(const ResponseMcpCallCompleted*) {
  return xjson::record<ResponseMcpCallCompleted>("ResponseMcpCallCompleted");
}
inline auto xjson_description(const ResponseMcpCallFailed*) {
  return xjson::record<ResponseMcpCallFailed>("ResponseMcpCallFailed");
}
inline auto xjson_description(const ResponseMcpCallInProgress*) {
  return xjson::record<ResponseMcpCallInProgress>("ResponseMcpCallInProgress");
}
inline auto xjson_description(const ResponseMcpListToolsCompleted*) {
  return xjson::record<ResponseMcpListToolsCompleted>("ResponseMcpListToolsCompleted");
}
inline auto xjson_description(const ResponseMcpListToolsFailed*) {
  return xjson::record<ResponseMcpListToolsFailed>("ResponseMcpListToolsFailed");
}
inline auto xjson_description(const ResponseMcpListToolsInProgress*) {
  return xjson::record<ResponseMcpListToolsInProgress>("ResponseMcpListToolsInProgress");
}
inline auto xjson_description(const ResponseCodeInterpreterCallInProgress*) {
  return xjson::record<ResponseCodeInterpreterCallInProgress>("ResponseCodeInterpreterCallInProgress");
}
inline auto xjson_description(const ResponseCodeInterpreterCallInterpreting*) {
  return xjson::record<ResponseCodeInterpreterCallInterpreting>("ResponseCodeInterpreterCallInterpreting");
}
inline auto xjson_description(const ResponseCodeInterpreterCallCompleted*) {
  return xjson::record<ResponseCodeInterpreterCallCompleted>("ResponseCodeInterpreterCallCompleted");
}
inline auto xjson_description(const ResponseCodeInterpreterCallCodeDelta*) {
  return xjson::record<ResponseCodeInterpreterCallCodeDelta>("ResponseCodeInterpreterCallCodeDelta");
}
inline auto xjson_description(const ResponseCodeInterpreterCallCodeDone*) {
  return xjson::record<ResponseCodeInterpreterCallCodeDone>("ResponseCodeInterpreterCallCodeDone");
}
inline auto xjson_description(const ResponseOutputTextAnnotationAdded*) {
  return xjson::record<ResponseOutputTextAnnotationAdded>("ResponseOutputTextAnnotationAdded");
}
inline auto xjson_description(const ResponseQueued*) { return xjson::record<ResponseQueued>("ResponseQueued"); }
inline auto xjson_description(const ResponseCustomToolCallInputDelta*) {
  return xjson::record<ResponseCustomToolCallInputDelta>("ResponseCustomToolCallInputDelta");
}
inline auto xjson_description(const ResponseCustomToolCallInputDone*) {
  return xjson::record<ResponseCustomToolCallInputDone>("ResponseCustomToolCallInputDone");
}
inline auto xjson_description(const ResponseApplyPatchCallOperationDiffDelta*) {
  using R = ResponseApplyPatchCallOperationDiffDelta;
  return xjson::record<R>("ResponseApplyPatchCallOperationDiffDelta", xjson::field("item_id", &R::item_id),
                          xjson::field("output_index", &R::output_index), xjson::field("delta", &R::delta),
                          xjson::field("sequence_number", &R::sequence_number))
      .variant_of("ResponseStream");
}
inline auto xjson_description(const ResponseApplyPatchCallOperationDiffDone*) {
  return xjson::record<ResponseApplyPatchCallOperationDiffDone>("ResponseApplyPatchCallOperationDiffDone");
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
inline auto xjson_description(const ResponseShellCallOutputContentDelta*) {
  return xjson::record<ResponseShellCallOutputContentDelta>("ResponseShellCallOutputContentDelta");
}
inline auto xjson_description(const ResponseShellCallOutputContentDone*) {
  return xjson::record<ResponseShellCallOutputContentDone>("ResponseShellCallOutputContentDone");
}
inline auto xjson_description(const Error*) {
  using R = Error;
  return xjson::record<R>("Error", xjson::field("code", &R::code), xjson::field("message", &R::message),
                          xjson::field("type", &R::error_type).shown_as("error_type"), xjson::field("param", &R::param),
                          xjson::field("sequence_number", &R::sequence_number));
}
inline auto xjson_description(const ResponseStream*) {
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
