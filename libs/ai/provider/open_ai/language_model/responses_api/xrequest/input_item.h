// The "input" list of a Responses request: messages (text, images, files), references to stored
// items, the outputs of tool calls the client ran, the answer to an approval request, and the
// model's earlier output items written back as they were read. Written only.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ai/provider/open_ai/language_model/responses_api/response/output_item.h"
#include "vara/shared_string/shared_string.h"
#include "xjson/xjson.h"

namespace ai::provider::open_ai::responses_api::xrequest {

using vara::SharedString;

// User is the zero value and also the default of InputMessage::role, so code that builds an
// assistant message has to set the role explicitly.
enum class InputRole : std::uint8_t { User, Assistant };
enum class ImageDetail : std::uint8_t { Auto, Low, High, Medium };

struct InputText {
  SharedString text;
  bool operator==(const InputText&) const = default;
};
// The detail is not optional: an image built with only image_url still states "auto". The image
// itself is given by file_id or image_url, and the struct accepts any combination of the two.
struct InputImage {
  ImageDetail detail = ImageDetail::Auto;
  std::optional<SharedString> file_id;
  std::optional<SharedString> image_url;
  bool operator==(const InputImage&) const = default;
};
// Shared by InputContent and FunctionCallOutputPart, so a change here alters both message content
// and tool output parts.
struct InputFile {
  std::optional<SharedString> file_data;
  std::optional<SharedString> file_id;
  std::optional<SharedString> file_url;
  std::optional<SharedString> filename;
  bool operator==(const InputFile&) const = default;
};
// "input_text", "input_image", "input_file", and "output_text" for an assistant's earlier text.
struct InputContent : std::variant<InputText, InputImage, InputFile, OutputText> {
  using variant::variant;
};

// Appears at two levels: directly in InputListItem and again as the first alternative of
// InputItem. The content vector keeps the parts in sending order and may be empty.
struct InputMessage {
  InputRole role = InputRole::User;
  std::vector<InputContent> content;
  std::optional<ItemStatus> status;
  std::optional<MessagePhase> phase;
  bool operator==(const InputMessage&) const = default;
};

// Holds nothing but the id, so none of the stored item's content is repeated in the request.
struct ItemReference {
  SharedString id;
  bool operator==(const ItemReference&) const = default;
};

struct ComputerScreenshot {
  std::optional<SharedString> file_id;
  std::optional<SharedString> image_url;
  bool operator==(const ComputerScreenshot&) const = default;
};
// "computer_screenshot".
struct ComputerOutput : std::variant<ComputerScreenshot> {
  using variant::variant;
};
// The call_id is what ties this output to the call it answers, hence a plain member; the item's
// own id may be absent.
struct ComputerCallOutput {
  std::optional<SharedString> id;
  std::optional<ItemStatus> status;
  SharedString call_id;
  ComputerOutput output;
  // Absent and empty are different states: the description gives an unset list as null, whereas an
  // engaged empty vector is a list without elements.
  std::optional<std::vector<SafetyCheck>> acknowledged_safety_checks;
  bool operator==(const ComputerCallOutput&) const = default;
};

// Same single member as InputText but a separate type, so a tool output part cannot be put into
// InputContent by mistake.
struct OutputInputText {
  SharedString text;
  bool operator==(const OutputInputText&) const = default;
};
// Differs from InputImage in its detail, which has no default here: if left unset it stays absent
// instead of becoming "auto".
struct OutputInputImage {
  std::optional<SharedString> detail;  // free text here
  std::optional<SharedString> file_id;
  std::optional<SharedString> image_url;
  bool operator==(const OutputInputImage&) const = default;
};
// "input_text", "input_image", "input_file".
struct FunctionCallOutputPart : std::variant<OutputInputText, OutputInputImage, InputFile> {
  using variant::variant;
};
// A text, or a list of parts.
struct ToolOutput : std::variant<SharedString, std::vector<FunctionCallOutputPart>> {
  using variant::variant;
};

// The output may be one text or a list of text, image and file parts. A default-constructed
// ToolOutput holds its first alternative, an empty string.
struct FunctionCallOutput {
  std::optional<SharedString> id;
  std::optional<ItemStatus> status;
  SharedString call_id;
  ToolOutput output;
  bool operator==(const FunctionCallOutput&) const = default;
};
// Like FunctionCallOutput but without a status member.
struct CustomToolCallOutput {
  std::optional<SharedString> id;
  SharedString call_id;
  ToolOutput output;
  bool operator==(const CustomToolCallOutput&) const = default;
};
// The output is a bare string, not a ToolOutput, so a list of parts cannot be given for this kind
// of call.
struct LocalShellCallOutput {
  std::optional<SharedString> id;
  SharedString call_id;
  SharedString output;
  std::optional<ItemStatus> status;
  bool operator==(const LocalShellCallOutput&) const = default;
};
// A default-constructed response refuses, because approve starts as false; consent has to be set
// explicitly. The approval_request_id names the request being answered and starts empty.
struct McpApprovalResponse {
  SharedString approval_request_id;
  bool approve = false;
  std::optional<SharedString> id;
  std::optional<SharedString> reason;
  bool operator==(const McpApprovalResponse&) const = default;
};

// "message" (twice: the client's message and the model's echoed one), "file_search_call",
// "image_generation_call", "computer_call", "computer_call_output", "web_search_call",
// "function_call", "function_call_output", "reasoning", "code_interpreter_call",
// "local_shell_call", "local_shell_call_output", "shell_call", "shell_call_output",
// "apply_patch_call", "apply_patch_call_output", "mcp_call", "mcp_approval_response",
// "custom_tool_call", "custom_tool_call_output".
struct InputItem
    : std::variant<InputMessage, OutputMessage, FileSearchCall, ImageGenerationCall, ComputerCall, ComputerCallOutput,
                   WebSearchCall, FunctionCall, FunctionCallOutput, Reasoning, CodeInterpreterCall, LocalShellCall,
                   LocalShellCallOutput, ShellCall, ShellCallOutput, ApplyPatchCall, ApplyPatchCallOutput, McpCall,
                   McpApprovalResponse, CustomToolCall, CustomToolCallOutput> {
  using variant::variant;
};

// One element of the input list: a message, a reference to a stored item, or any item.
struct InputListItem : std::variant<InputMessage, ItemReference, InputItem> {
  using variant::variant;
};

// Writes an input list element (the three forms each with their "type" first).
class InputListItemDescription {
 public:
  // Takes over the whole element, including the "type" key, because InputListItem is not described
  // through a library union. A new alternative in InputListItem has to be handled here and in
  // debug.
  void write(const InputListItem& value, xjson::Writer& out) const;
  // The diagnostic counterpart of write, producing text in a string instead of JSON through the
  // writer.
  void debug(const InputListItem& value, std::string& out) const;
};

// Binds each enumerator to its wire text. A new role needs a pair here as well as an enumerator.
inline auto xjson_description(const InputRole*) {
  return xjson::enumeration<InputRole>("Role", {{InputRole::User, "user"}, {InputRole::Assistant, "assistant"}});
}
inline auto xjson_description(const ImageDetail*) {
  using E = ImageDetail;
  return xjson::enumeration<E>("ImageDetail",
                               {{E::Auto, "auto"}, {E::Low, "low"}, {E::High, "high"}, {E::Medium, "medium"}});
}
inline auto xjson_description(const InputText*) {
  return xjson::record<InputText>("InputText", xjson::field("text", &InputText::text)).variant_of("InputContent");
}
// Neither file_id nor image_url is marked null_when_absent, unlike the same two keys of
// ComputerScreenshot.
inline auto xjson_description(const InputImage*) {
  using R = InputImage;
  return xjson::record<R>("InputImage", xjson::field("detail", &R::detail), xjson::field("file_id", &R::file_id),
                          xjson::field("image_url", &R::image_url))
      .variant_of("InputContent");
}
// Has no variant_of, unlike InputText and InputImage: this type belongs to two unions, and each of
// them lists "input_file" itself.
inline auto xjson_description(const InputFile*) {
  using R = InputFile;
  return xjson::record<R>("InputFile", xjson::field("file_data", &R::file_data), xjson::field("file_id", &R::file_id),
                          xjson::field("file_url", &R::file_url), xjson::field("filename", &R::filename));
}
// Tags pair with alternatives by position, so "output_text" at index 3 belongs to OutputText, the
// type the assistant's earlier text is sent as.
inline auto xjson_description(const InputContent*) {
  return xjson::tagged_union<InputContent>("InputContent", "type",
                                           {"input_text", "input_image", "input_file", "output_text"});
}
// An unset status is given as null, while phase has no such mark. The two optionals therefore
// behave differently although they are declared alike.
inline auto xjson_description(const InputMessage*) {
  using R = InputMessage;
  return xjson::record<R>("InputMessage", xjson::field("role", &R::role), xjson::field("content", &R::content),
                          xjson::field("status", &R::status).null_when_absent(), xjson::field("phase", &R::phase));
}
inline auto xjson_description(const ItemReference*) {
  return xjson::record<ItemReference>("ItemReference", xjson::field("id", &ItemReference::id));
}
// Both keys are null when absent, so a screenshot given by image_url alone still carries
// "file_id": null.
inline auto xjson_description(const ComputerScreenshot*) {
  using R = ComputerScreenshot;
  return xjson::record<R>("ComputerScreenshot", xjson::field("file_id", &R::file_id).null_when_absent(),
                          xjson::field("image_url", &R::image_url).null_when_absent());
}
// A union of one alternative still adds the "type" tag, which ComputerScreenshot's own record does
// not contain.
inline auto xjson_description(const ComputerOutput*) {
  return xjson::tagged_union<ComputerOutput>("ComputerOutput", "type", {"computer_screenshot"});
}
// With only call_id and output set, the keys id, status and acknowledged_safety_checks are all
// still present, each as null.
inline auto xjson_description(const ComputerCallOutput*) {
  using R = ComputerCallOutput;
  return xjson::record<R>(
      "ComputerCallOutput", xjson::field("id", &R::id).null_when_absent(),
      xjson::field("status", &R::status).null_when_absent(), xjson::field("call_id", &R::call_id),
      xjson::field("output", &R::output),
      xjson::field("acknowledged_safety_checks", &R::acknowledged_safety_checks).null_when_absent());
}
// The record name "InputText" is the same as that of the message content type, although the C++
// types differ. The name therefore does not identify the struct; the tag "input_text" comes from
// FunctionCallOutputPart.
inline auto xjson_description(const OutputInputText*) {
  return xjson::record<OutputInputText>("InputText", xjson::field("text", &OutputInputText::text));
}
inline auto xjson_description(const OutputInputImage*) {
  using R = OutputInputImage;
  return xjson::record<R>("InputImage", xjson::field("detail", &R::detail), xjson::field("file_id", &R::file_id),
                          xjson::field("image_url", &R::image_url));
}
inline auto xjson_description(const FunctionCallOutputPart*) {
  return xjson::tagged_union<FunctionCallOutputPart>("FunctionCallOutputPart", "type",
                                                     {"input_text", "input_image", "input_file"});
}
// The JSON shape decides: "done" is the text form, and [{"type":"input_text","text":"done"}] is
// the list form with the same words.
inline auto xjson_description(const ToolOutput*) { return xjson::untagged_union<ToolOutput>("ToolOutput"); }
// Here id and status are null when absent. The custom tool and local shell outputs below leave
// their optional fields unmarked, so the descriptions are not interchangeable.
inline auto xjson_description(const FunctionCallOutput*) {
  using R = FunctionCallOutput;
  return xjson::record<R>("FunctionCallOutput", xjson::field("id", &R::id).null_when_absent(),
                          xjson::field("status", &R::status).null_when_absent(), xjson::field("call_id", &R::call_id),
                          xjson::field("output", &R::output));
}
inline auto xjson_description(const CustomToolCallOutput*) {
  using R = CustomToolCallOutput;
  return xjson::record<R>("CustomToolCallOutput", xjson::field("id", &R::id), xjson::field("call_id", &R::call_id),
                          xjson::field("output", &R::output));
}
inline auto xjson_description(const LocalShellCallOutput*) {
  using R = LocalShellCallOutput;
  return xjson::record<R>("LocalShellCallOutput", xjson::field("id", &R::id), xjson::field("call_id", &R::call_id),
                          xjson::field("output", &R::output), xjson::field("status", &R::status));
}
// The approve flag is a plain bool and is thus stated even when false; id and reason are optional
// and not marked null_when_absent.
inline auto xjson_description(const McpApprovalResponse*) {
  using R = McpApprovalResponse;
  return xjson::record<R>("McpApprovalResponse", xjson::field("approval_request_id", &R::approval_request_id),
                          xjson::field("approve", &R::approve), xjson::field("id", &R::id),
                          xjson::field("reason", &R::reason));
}
// Three lists run in parallel, 21 entries each: the variant's alternatives, these tags and the
// names given to wrapping. Index 6, for example, is WebSearchCall, "web_search_call" and
// "WebSearchCall". An insertion must go to the same index in all three. The tag "message" stands
// at indexes 0 and 1, so the tag alone cannot tell a client message from an echoed one; that is
// workable for a type that is only written.
inline auto xjson_description(const InputItem*) {
  return xjson::tagged_union<InputItem>("InputItem", "type",
                                        {"message",
                                         "message",
                                         "file_search_call",
                                         "image_generation_call",
                                         "computer_call",
                                         "computer_call_output",
                                         "web_search_call",
                                         "function_call",
                                         "function_call_output",
                                         "reasoning",
                                         "code_interpreter_call",
                                         "local_shell_call",
                                         "local_shell_call_output",
                                         "shell_call",
                                         "shell_call_output",
                                         "apply_patch_call",
                                         "apply_patch_call_output",
                                         "mcp_call",
                                         "mcp_approval_response",
                                         "custom_tool_call",
                                         "custom_tool_call_output"})
      .wrapping({"InputMessage",         "OutputMessage",
                 "FileSearchCall",       "ImageGenerationCall",
                 "ComputerCall",         "ComputerCallOutput",
                 "WebSearchCall",        "FunctionCall",
                 "FunctionCallOutput",   "Reasoning",
                 "CodeInterpreterCall",  "LocalShellCall",
                 "LocalShellCallOutput", "ShellCall",
                 "ShellCallOutput",      "ApplyPatchCall",
                 "ApplyPatchCallOutput", "McpCall",
                 "McpApprovalResponse",  "CustomToolCall",
                 "CustomToolCallOutput"});
}
// Returns the hand-written description by value; it has no data members, so creating one per call
// carries no state. A message converted straight to InputListItem becomes the InputMessage
// alternative, an exact match, and compares unequal to the same message wrapped in an InputItem.
inline auto xjson_description(const InputListItem*) { return InputListItemDescription{}; }

}  // namespace ai::provider::open_ai::responses_api::xrequest
