// `OutputItem`: one entry of a response's output, as the response object lists it and as the
// output-item stream events carry it: the assistant's message, its reasoning, or a tool call (or
// a tool call's outcome). Exactly seventeen kinds, told apart by "type"; any other kind fails.
// Also the two function-tool records, `FunctionCall` and `CustomToolCall`. The request side
// writes these records back as input items under the same keys.
#pragma once

#include <optional>
#include <variant>

#include "ai/provider/open_ai/language_model/responses_api/response/apply_patch_call.h"
#include "ai/provider/open_ai/language_model/responses_api/response/code_interpreter_call.h"
#include "ai/provider/open_ai/language_model/responses_api/response/computer_call.h"
#include "ai/provider/open_ai/language_model/responses_api/response/enums.h"
#include "ai/provider/open_ai/language_model/responses_api/response/file_search_call.h"
#include "ai/provider/open_ai/language_model/responses_api/response/mcp_item.h"
#include "ai/provider/open_ai/language_model/responses_api/response/output_message.h"
#include "ai/provider/open_ai/language_model/responses_api/response/reasoning.h"
#include "ai/provider/open_ai/language_model/responses_api/response/shell_call.h"
#include "ai/provider/open_ai/language_model/responses_api/response/web_search_call.h"
#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::responses_api {

using vara::SharedString;

struct FunctionCall {
  SharedString arguments;  // a JSON text, not parsed
  SharedString call_id;
  std::optional<SharedString> id;
  SharedString name;
  std::optional<ItemStatus> status;
  bool operator==(const FunctionCall&) const = default;
};

struct CustomToolCall {
  std::optional<SharedString> id;
  SharedString call_id;
  SharedString input;
  SharedString name;
  bool operator==(const CustomToolCall&) const = default;
};

// "message", "file_search_call", "function_call", "web_search_call", "computer_call",
// "image_generation_call", "reasoning", "code_interpreter_call", "local_shell_call", "shell_call",
// "shell_call_output", "apply_patch_call", "mcp_call", "mcp_list_tools", "custom_tool_call",
// "apply_patch_call_output", "mcp_approval_request".
struct OutputItem
    : std::variant<OutputMessage, FileSearchCall, FunctionCall, WebSearchCall, ComputerCall, ImageGenerationCall,
                   Reasoning, CodeInterpreterCall, LocalShellCall, ShellCall, ShellCallOutput, ApplyPatchCall, McpCall,
                   McpListTools, CustomToolCall, ApplyPatchCallOutput, McpApprovalRequest> {
  using variant::variant;
};

inline auto xjson_description(const FunctionCall*) {
  using R = FunctionCall;
  return xjson::record<R>("FunctionCall", xjson::field("arguments", &R::arguments),
                          xjson::field("call_id", &R::call_id), xjson::field("id", &R::id).null_when_absent(),
                          xjson::field("name", &R::name), xjson::field("status", &R::status).null_when_absent());
}
inline auto xjson_description(const CustomToolCall*) {
  using R = CustomToolCall;
  return xjson::record<R>("CustomToolCall", xjson::field("id", &R::id), xjson::field("call_id", &R::call_id),
                          xjson::field("input", &R::input), xjson::field("name", &R::name));
}
inline auto xjson_description(const OutputItem*) {
  return xjson::tagged_union<OutputItem>(
             "OutputItem", "type",
             {"message", "file_search_call", "function_call", "web_search_call", "computer_call",
              "image_generation_call", "reasoning", "code_interpreter_call", "local_shell_call", "shell_call",
              "shell_call_output", "apply_patch_call", "mcp_call", "mcp_list_tools", "custom_tool_call",
              "apply_patch_call_output", "mcp_approval_request"})
      .wrapping({"Message", "FileSearchCall", "FunctionCall", "WebSearchCall", "ComputerCall", "ImageGenerationCall",
                 "Reasoning", "CodeInterpreterCall", "LocalShellCall", "ShellCall", "ShellCallOutput", "ApplyPatchCall",
                 "McpCall", "McpListTools", "CustomToolCall", "ApplyPatchCallOutput", "McpApprovalRequest"});
}

}  // namespace ai::provider::open_ai::responses_api
