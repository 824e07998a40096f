/*
 * Pins the exact JSON text of requests and their parts, including key order and the choice between
 * writing null and leaving a key out. The tool choice and text configuration cases go through
 * `read`, which parses, decodes and writes again, so one string comparison covers both directions
 * and the error messages. Input items are built in C++ and only written. Most tests are tables of
 * input and expected text, walked by a loop at the end.
 */
#include "ai/provider/open_ai/language_model/responses_api/xrequest/request.h"

#include <gtest/gtest.h>

#include <string>

namespace ai::provider::open_ai::responses_api::xrequest {
namespace {

// Shortens the tables below, where nearly every field is a SharedString.
SharedString s(std::string_view text) { return SharedString(text); }

// Returns either the rewritten JSON or "error: " and the message, so that successes and failures
// fit in the same table. The rewritten text is in the writer's own key order, without members the
// type doesn't keep, and therefore often differs from the input.
template <typename T>
std::string read(std::string_view json) {
  auto doc = xjson::parse(json);
  // No table expects this text, so a typing mistake in a case's JSON shows up as a mismatch
  // instead of passing for a decode error.
  if (!doc) return "parse error";
  auto value = xjson::from_value<T>(doc->root());
  return value ? xjson::to_string(*value) : "error: " + value.error().message();
}

TEST(ResponsesRequest, TheDefaultRequestWritesOnlyTheModelAndItsTextInput) {
  // Model and input aren't optional, so they appear even at their defaults: position 43 is
  // "gpt-4o" and the empty text is written as "". All the other fields are unset and leave no key.
  EXPECT_EQ(write_request_body(Request{}), R"({"model":"gpt-4o","input":""})");
  // Positions count from zero, so 64 is the last of the 65 models. Moving entries in the catalogue
  // breaks this check, as it would change which id a stored index stands for.
  EXPECT_EQ(OpenAIModel::parse("o1-pro")->index, 64);
  EXPECT_EQ(OpenAIModel::parse("gpt-5")->id(), "gpt-5");
  // The lookup neither folds case nor trims: a capital letter or a leading space is enough to find
  // no model.
  EXPECT_FALSE(OpenAIModel::parse("GPT-4o"));
  EXPECT_FALSE(OpenAIModel::parse(" gpt-4o"));
}

// Sets every field once, with values chosen at the edges: zero, false, an empty list, an infinity
// and absent inner members. The expected text thus shows both the full key order and how each edge
// is written.
TEST(ResponsesRequest, EveryFieldIsWrittenInItsPlace) {
  Request request;
  request.model = *OpenAIModel::parse("o3");
  // The list alternative of the input; its single reference also shows the "type" key being put
  // ahead of the id.
  request.input = std::vector<InputListItem>{ItemReference{s("msg_1")}};
  request.include = std::vector{Include::ReasoningEncryptedContent, Include::MessageOutputTextLogprobs};
  request.instructions = s("be brief");
  // Zero is a present value and is written; only an unset optional drops the key. The false values
  // further down check the same for booleans.
  request.max_output_tokens = 0;
  request.metadata = std::map<SharedString, SharedString>{{s("k"), s("v")}};
  request.parallel_tool_calls = false;
  request.previous_response_id = s("resp_1");
  // The summary is unset yet comes out as "summary":null, because both members of this record are
  // marked null_when_absent.
  request.reasoning = Reasoning{ReasoningEffort::XHigh, std::nullopt};
  request.service_tier = ServiceTier::Flex;
  request.store = true;
  request.stream = true;
  // JSON has no infinity, so the writer puts null. The key stays, because the optional does hold a
  // value.
  request.temperature = std::numeric_limits<double>::infinity();
  // Two nulls with different causes: the schema holds a JSON null, while `strict` is unset and
  // marked null_when_absent.
  request.text =
      TextConfig{TextFormatJsonSchema{xjson::JsonValue{nullptr}, s("d"), s("n"), std::nullopt}, TextVerbosity::High};
  // The tool entry is a bare string on purpose: the list holds arbitrary JSON and is passed
  // through as it is. "type" is not given here and comes from the field's default.
  request.tool_choice = ToolChoiceAllowed{s("auto"), {xjson::JsonValue{std::string("x")}}};
  // A present but empty list is written as [], unlike an unset one, which leaves no "tools" key.
  request.tools = std::vector<Tool>{};
  request.top_p = 0.5;
  request.truncation = Truncation::Disabled;
  request.user = s("u");
  request.background = false;
  request.max_tool_calls = 3;
  request.top_logprobs = 20;
  // Key order follows the request's description, not the alphabet or the order of the assignments
  // above; for instance "background" comes after "user". A field added to the description must be
  // added here at the same place.
  EXPECT_EQ(write_request_body(request),
            R"({"model":"o3","input":[{"type":"item_reference","id":"msg_1"}],)"
            R"("include":["reasoning.encrypted_content","message.output_text.logprobs"],"instructions":"be brief",)"
            R"("max_output_tokens":0,"metadata":{"k":"v"},"parallel_tool_calls":false,"previous_response_id":"resp_1",)"
            R"("reasoning":{"effort":"xhigh","summary":null},"service_tier":"flex","store":true,"stream":true,)"
            R"("temperature":null,"text":{"format":{"type":"json_schema","schema":null,"description":"d","name":"n",)"
            R"("strict":null},"verbosity":"high"},"tool_choice":{"mode":"auto","tools":["x"],"type":"allowed_tools"},)"
            R"("tools":[],"top_p":0.5,"truncation":"disabled","user":"u","background":false,"max_tool_calls":3,)"
            R"("top_logprobs":20})");
}

// Besides the valid forms, the table fixes what is tolerated and what fails. An extra member is
// dropped, an mcp name of 7 counts as absent, and "tools":"x" becomes []. A missing name, label,
// mode or type is an error. The unknown tag case spells out the whole accepted list in order, so
// adding a tag means changing that text too. The last three rows cover the kinds that are neither
// string nor object.
TEST(ResponsesRequest, ToolChoiceIsAStringOrAStruct) {
  const std::pair<std::string, std::string> cases[] = {
      {R"("auto")", R"("auto")"},
      {R"("required")", R"("required")"},
      {R"("always")", "error: unknown variant `always`, expected one of `none`, `auto`, `required`"},
      {R"({"type":"function"})", "error: missing field `name`"},
      {R"({"type":"function","name":"f","extra":1})", R"({"type":"function","name":"f"})"},
      {R"({"name":"c","type":"custom"})", R"({"type":"custom","name":"c"})"},
      {R"({"type":"mcp","server_label":"s","name":7})", R"({"type":"mcp","server_label":"s"})"},
      {R"({"type":"mcp","name":"n"})", "error: missing field `server_label`"},
      {R"({"type":"web_search_preview_2025_03_11","name":"ignored"})", R"({"type":"web_search_preview_2025_03_11"})"},
      {R"({"type":"allowed_tools","mode":"auto","tools":[{"type":"mcp"}]})",
       R"({"mode":"auto","tools":[{"type":"mcp"}],"type":"allowed_tools"})"},
      {R"({"type":"allowed_tools","mode":"required","tools":"x"})",
       R"({"mode":"required","tools":[],"type":"allowed_tools"})"},
      {R"({"type":"allowed_tools"})", "error: missing field `mode`"},
      {R"({"name":"f"})", "error: missing field `type`"},
      {R"({"type":"tool"})",
       "error: unknown variant `tool`, expected one of `file_search`, `web_search_preview`, "
       "`web_search_preview_2025_03_11`, `computer_use_preview`, `code_interpreter`, `image_generation`, `function`, "
       "`mcp`, `custom`, `apply_patch`, `shell`, `allowed_tools`"},
      {"5", "error: invalid type: integer `5`, expected string or struct"},
      {"null", "error: invalid type: null, expected string or struct"},
      {"[]", "error: invalid type: sequence, expected string or struct"},
  };
  // The input is added to the failure message, since several rows could otherwise be hard to tell
  // apart by their result.
  for (const auto& [json, expected] : cases) EXPECT_EQ(read<ToolChoice>(json), expected) << json;
}

// Unlike the tool choice, this type is decoded by a generic record description, which refuses a
// repeated "format" instead of taking the last. Unknown members such as "x" are still ignored, and
// a null verbosity reads as unset and is then left out. When several members are missing, the
// first in declared order is named: with only "name" given, the error is about `schema`, not
// `description`.
TEST(ResponsesRequest, TextConfigIsReadAsWritten) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"format":{"type":"text"}})", R"({"format":{"type":"text"}})"},
      {R"({"verbosity":null,"format":{"type":"json_object"},"x":1})", R"({"format":{"type":"json_object"}})"},
      {R"({"format":{"type":"json_schema","name":"n","description":"d","schema":{"a":1},"strict":true}})",
       R"({"format":{"type":"json_schema","schema":{"a":1},"description":"d","name":"n","strict":true}})"},
      {R"({"verbosity":"low"})", "error: missing field `format`"},
      {R"({"format":{"type":"json_schema","name":"n"}})", "error: missing field `schema`"},
      {R"({"format":{"type":"json_schema","schema":{}}})", "error: missing field `description`"},
      {R"({"format":{"type":"yaml"}})",
       "error: unknown variant `yaml`, expected one of `text`, `json_object`, `json_schema`"},
      {R"({"format":{"type":"text"},"format":{"type":"text"}})", "error: duplicate field `format`"},
      {R"({"format":{"type":"text"},"verbosity":"max"})",
       "error: unknown variant `max`, expected one of `low`, `medium`, `high`"},
  };
  for (const auto& [json, expected] : cases) EXPECT_EQ(read<TextConfig>(json), expected) << json;
}

// Covers the three ways a list item is written: messages and references, which get their tag from
// the list item's own writer, and the other items, which write themselves. The rules for unset
// members differ by type and must not be evened out: a message writes "status":null but drops
// "phase", a function call output writes a null id, and a custom tool call output drops it. An
// empty content list stays as [].
TEST(ResponsesRequest, InputItemsAreWrittenByTheirRules) {
  // Each C++ value is wrapped in InputListItem, so the comparison below runs through its variant
  // dispatch rather than calling an item's writer directly.
  const std::pair<InputListItem, std::string> cases[] = {
      {InputMessage{InputRole::User, {InputText{s("hello")}}, std::nullopt, std::nullopt},
       R"({"type":"message","role":"user","content":[{"type":"input_text","text":"hello"}],"status":null})"},
      {InputMessage{InputRole::Assistant,
                    {InputImage{ImageDetail::Auto, std::nullopt, s("data:image/png;base64,AA==")},
                     InputFile{std::nullopt, s("file_1"), std::nullopt, s("a.pdf")}},
                    ItemStatus::Completed,
                    MessagePhase::Commentary},
       R"({"type":"message","role":"assistant","content":[{"type":"input_image","detail":"auto","image_url":"data:image/png;base64,AA=="},)"
       R"({"type":"input_file","file_id":"file_1","filename":"a.pdf"}],"status":"completed","phase":"commentary"})"},
      {InputMessage{InputRole::User, {}, std::nullopt, std::nullopt},
       R"({"type":"message","role":"user","content":[],"status":null})"},
      {ItemReference{s("msg_1")}, R"({"type":"item_reference","id":"msg_1"})"},
      {InputItem{FunctionCallOutput{std::nullopt, std::nullopt, s("c1"), ToolOutput{s("42")}}},
       R"({"type":"function_call_output","id":null,"status":null,"call_id":"c1","output":"42"})"},
      {InputItem{CustomToolCallOutput{
           std::nullopt, s("c1"),
           ToolOutput{std::vector<FunctionCallOutputPart>{
               OutputInputText{s("a")}, OutputInputImage{std::nullopt, std::nullopt, s("https://i.test/a.png")}}}}},
       R"({"type":"custom_tool_call_output","call_id":"c1","output":[{"type":"input_text","text":"a"},{"type":"input_image","image_url":"https://i.test/a.png"}]})"},
      {InputItem{ComputerCallOutput{std::nullopt, std::nullopt, s("c1"), ComputerScreenshot{}, std::nullopt}},
       R"({"type":"computer_call_output","id":null,"status":null,"call_id":"c1","output":{"type":"computer_screenshot","file_id":null,"image_url":null},"acknowledged_safety_checks":null})"},
      {InputItem{LocalShellCallOutput{std::nullopt, s("c1"), s("ok"), std::nullopt}},
       R"({"type":"local_shell_call_output","call_id":"c1","output":"ok"})"},
      {InputItem{ApplyPatchCallOutput{std::nullopt, s("c1"), ApplyPatchCallOutputStatus::Failed, std::nullopt}},
       R"({"type":"apply_patch_call_output","call_id":"c1","status":"failed"})"},
      {InputItem{McpApprovalResponse{s("apr_1"), true, std::nullopt, s("fine")}},
       R"({"type":"mcp_approval_response","approval_request_id":"apr_1","approve":true,"reason":"fine"})"},
  };
  for (const auto& [item, expected] : cases) EXPECT_EQ(xjson::to_string(item), expected);
}

// Items a response can contain are built by hand and written as they'd be sent back in a later
// input. The table guards key order and null handling for each type: an image generation call
// keeps "quality":null but drops its other unset members, and a code interpreter call writes null
// for both code and outputs. Values such as an exit code of 0, an empty stderr and a scroll of -5
// must appear as they are.
TEST(ResponsesRequest, EchoedOutputItemsAreWrittenBackAsInputItems) {
  // The element type is InputItem, not InputListItem, so these rows bypass the list item's writer;
  // even the message row gets its "type" from the item's own description. `Reasoning` needs its
  // outer namespace in the table because the request's configuration record of the same name would
  // be found first.
  const std::pair<InputItem, std::string> cases[] = {
      {OutputMessage{{OutputText{s("Hi"), {}, std::nullopt}},
                     s("msg_1"),
                     OutputMessageRole::Assistant,
                     ItemStatus::Completed,
                     std::nullopt},
       R"({"type":"message","content":[{"type":"output_text","text":"Hi","annotations":[]}],"id":"msg_1","role":"assistant","status":"completed"})"},
      {FunctionCall{s("{}"), s("c1"), std::nullopt, s("f"), std::nullopt},
       R"({"type":"function_call","arguments":"{}","call_id":"c1","id":null,"name":"f","status":null})"},
      {CustomToolCall{std::nullopt, s("c1"), s("x"), s("t")},
       R"({"type":"custom_tool_call","call_id":"c1","input":"x","name":"t"})"},
      {CodeInterpreterCall{s("ci"), std::nullopt, s("cntr"), std::nullopt, CodeInterpreterCallStatus::Completed},
       R"({"type":"code_interpreter_call","id":"ci","code":null,"container_id":"cntr","outputs":null,"status":"completed"})"},
      {ImageGenerationCall{s("ig"), ImageGenerationCallStatus::Completed, s("iVBO"), std::nullopt, std::nullopt,
                           std::nullopt, std::nullopt},
       R"({"type":"image_generation_call","id":"ig","status":"completed","result":"iVBO","quality":null})"},
      {ComputerCall{s("cc"),
                    ClickAction{ClickButton::Right, 1, 2},
                    s("c1"),
                    {SafetyCheck{std::nullopt, s("s"), std::nullopt}},
                    ItemStatus::InProgress},
       R"({"type":"computer_call","id":"cc","action":{"type":"click","button":"right","x":1,"y":2},"call_id":"c1",)"
       R"("pending_safety_checks":[{"id":"s"}],"status":"in_progress"})"},
      {ComputerCall{s("cc"), ScrollAction{-5, 3, 1, 2}, s("c1"), {}, ItemStatus::Completed},
       R"({"type":"computer_call","id":"cc","action":{"type":"scroll","scroll_x":-5,"scroll_y":3,"x":1,"y":2},"call_id":"c1","pending_safety_checks":[],"status":"completed"})"},
      {ComputerCall{s("cc"), ScreenshotAction{}, s("c1"), {}, ItemStatus::Completed},
       R"({"type":"computer_call","id":"cc","action":{"type":"screenshot"},"call_id":"c1","pending_safety_checks":[],"status":"completed"})"},
      {responses_api::Reasoning{s("r"), {SummaryText{s("s")}}, std::nullopt, std::nullopt, std::nullopt},
       R"({"type":"reasoning","id":"r","summary":[{"type":"summary_text","text":"s"}],"status":null})"},
      {WebSearchCall{s("ws"), s("completed"), WebSearchAction{FindInPageAction{s("p"), std::nullopt}}},
       R"({"type":"web_search_call","id":"ws","status":"completed","action":{"type":"find_in_page","pattern":"p"}})"},
      {FileSearchCall{s("fs"), {s("q")}, FileSearchCallStatus::Completed, std::nullopt},
       R"({"type":"file_search_call","id":"fs","queries":["q"],"status":"completed"})"},
      {LocalShellCall{s("ls"), LocalShellAction{{s("ls")}, std::nullopt, s("exec"), 1000, std::nullopt, std::nullopt},
                      s("c1"), std::nullopt},
       R"({"type":"local_shell_call","id":"ls","action":{"command":["ls"],"type":"exec","timeout_ms":1000},"call_id":"c1","status":null})"},
      {ShellCall{s("sh"), ShellAction{{s("ls")}, std::nullopt, std::nullopt}, s("c1"), ItemStatus::Completed,
                 ShellEnvironment{ContainerReference{s("cntr")}}},
       R"({"type":"shell_call","id":"sh","action":{"commands":["ls"]},"call_id":"c1","status":"completed","environment":{"type":"container_reference","container_id":"cntr"}})"},
      {ShellCallOutput{s("so"),
                       s("c1"),
                       ItemStatus::Completed,
                       std::nullopt,
                       {ShellCallOutputContent{ExitOutcome{0}, s(""), s("a")}}},
       R"({"type":"shell_call_output","id":"so","call_id":"c1","status":"completed","output":[{"outcome":{"type":"exit","exit_code":0},"stderr":"","stdout":"a"}]})"},
      {ApplyPatchCall{std::nullopt, s("c1"), UpdateFile{s("a.txt"), s("+b")}, ApplyPatchCallStatus::Completed},
       R"({"type":"apply_patch_call","call_id":"c1","operation":{"type":"update_file","path":"a.txt","diff":"+b"},"status":"completed"})"},
      {McpCall{s("mc"), s("{}"), s("n"), s("srv"), std::nullopt, std::nullopt, std::nullopt, std::nullopt},
       R"({"type":"mcp_call","id":"mc","arguments":"{}","name":"n","server_label":"srv"})"},
  };
  // Compares whole strings, so a reordered key fails as surely as a wrong value.
  for (const auto& [item, expected] : cases) EXPECT_EQ(xjson::to_string(item), expected);
}

}  // namespace
}  // namespace ai::provider::open_ai::responses_api::xrequest
