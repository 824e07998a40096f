/*
 * Pins down what decode_event accepts and the exact text of what it refuses. Most cases are rows
 * of a table: the JSON text goes through `decoded`, which turns either outcome into one string,
 * and that string is compared with the expected one. Further cases take the decoded Response apart
 * and compare its members directly. The expected strings depend on the order of fields and tags in
 * the descriptions, so reordering these makes the tests fail even where object input decodes as
 * before.
 */
#include "ai/provider/open_ai/language_model/responses_api/response/stream_event.h"

#include <gtest/gtest.h>

#include <string>

namespace ai::provider::open_ai::responses_api {
namespace {

// The decoded event's diagnostic text, or "error: " and the decoding error.
std::string decoded(std::string_view text) {
  // Takes the overload for text, so errors in the syntax or in the event's tag come with their
  // line and column. The result is dereferenced after the check alone, since a failed one holds an
  // error and no event.
  auto event = decode_event(text);
  return event ? debug_text(*event) : "error: " + event.error().message();
}

// One row of a table: the input and the string that the function `decoded` must return for it.
// Inside the loops `c.decoded` is this member and `decoded(...)` the function.
struct Golden {
  std::string text;
  std::string decoded;
};

// Seven keys with the smallest values that decode; the tests below show that leaving out
// "created_at" or "tools" fails. The text must end in the closing brace, because response_with
// counts back from the end.
const std::string kMinimalResponse =
    R"({"created_at":1,"id":"resp_1","model":"gpt-4o","output":[],"parallel_tool_calls":true,"status":"in_progress","tools":[]})";
// All 28 members in declared order, the ones not sent as None. The status prints by its C++ name:
// "in_progress" becomes InProgress.
const std::string kMinimalResponseDebug =
    "Response { created_at: 1, id: \"resp_1\", incomplete_details: None, instructions: None, max_output_tokens: None, "
    "metadata: None, model: \"gpt-4o\", object: None, output: [], parallel_tool_calls: true, previous_response_id: "
    "None, reasoning: None, service_tier: None, status: InProgress, temperature: None, text: None, tool_choice: None, "
    "tools: [], top_p: None, truncation: None, usage: None, store: None, user: None, background: None, completed_at: "
    "None, max_tool_calls: None, output_text: None, error: None }";

// Pastes `response` in unquoted, so it must be JSON itself; an array works as well as an object,
// which the test of the array form relies on. `type` is put between quotes without escaping.
std::string with_response(std::string_view type, std::string_view response) {
  return "{\"type\":\"" + std::string(type) + "\",\"sequence_number\":1,\"response\":" + std::string(response) + "}";
}
// kMinimalResponse with `member` added before its last member.
std::string response_with(std::string_view member) {
  // Works on a copy, since the constant serves the other cases too.
  std::string text = kMinimalResponse;
  // size() - 1 is the position of the closing brace, so the new member lands after "tools":[] and
  // before the brace: the text then ends in "tools":[],"id":"again"}. Naming a key that is there
  // already is how the tests make a duplicate.
  text.insert(text.size() - 1, "," + std::string(member));
  return text;
}

// Covers the object form with its keys in two orders, the array form, kinds with and without a
// payload, nested parts and items, and the error event with its code given, null and in array
// form.
TEST(ResponsesStreamEvent, DecodesEveryShapeOfEvent) {
  // The second row has the keys reversed, an undeclared "logprobs" and an output_index of -1, yet
  // prints in declared order. The rows for kinds without members show that it makes no difference
  // whether payload keys are sent.
  const Golden cases[] = {
      {R"({"type":"response.output_text.delta","item_id":"msg_1","output_index":0,"content_index":0,"delta":"Hi","sequence_number":4})",
       R"(ResponseOutputTextDelta { item_id: "msg_1", output_index: 0, content_index: 0, delta: "Hi", sequence_number: 4 })"},
      {R"({"delta":"Hi","logprobs":[],"sequence_number":4,"content_index":0,"output_index":-1,"item_id":"msg_1","type":"response.output_text.delta"})",
       R"(ResponseOutputTextDelta { item_id: "msg_1", output_index: -1, content_index: 0, delta: "Hi", sequence_number: 4 })"},
      // The refusal delta keeps nothing of its payload (the reader reads the text where it stands).
      {R"({"type":"response.refusal.delta","item_id":"msg_1","output_index":0,"content_index":0,"delta":"I can't","sequence_number":5})",
       "ResponseRefusalDelta"},
      {R"({"type":"response.refusal.delta","delta":"I can't"})", "ResponseRefusalDelta"},
      {R"({"type":"response.reasoning_summary_text.delta"})", "ResponseReasoningSummaryTextDelta"},
      {R"({"type":"response.output_text.annotation.added","item_id":"m","annotation":{"type":"url_citation"}})",
       "ResponseOutputTextAnnotationAdded"},
      {R"(["response.image_generation_call.generating","ig_1",7,2])",
       R"(ResponseImageGenerationCallGenerating { item_id: "ig_1", sequence_number: 7, output_index: 2 })"},
      {R"({"type":"response.shell_call_command.added","command":"ls","command_index":0,"output_index":1,"sequence_number":2})",
       R"(ResponseShellCallCommandAdded { command: "ls", command_index: 0, output_index: 1, sequence_number: 2 })"},
      {R"({"type":"response.content_part.added","item_id":"msg_1","output_index":0,"content_index":0,"part":{"type":"output_text","text":"","annotations":[]},"sequence_number":3})",
       R"(ResponseContentPartAdded { item_id: "msg_1", output_index: 0, content_index: 0, part: OutputText { text: "", annotations: [], logprobs: None }, sequence_number: 3 })"},
      {R"({"type":"response.output_item.done","output_index":1,"sequence_number":8,"item":{"type":"function_call","arguments":"{}","call_id":"c1","name":"f"}})",
       R"(ResponseOutputItemDone { item: FunctionCall(FunctionCall { arguments: "{}", call_id: "c1", id: None, name: "f", status: None }), output_index: 1, sequence_number: 8 })"},
      {R"({"type":"error","code":"rate_limit_exceeded","message":"Slow down","param":null,"sequence_number":9})",
       R"(Error(Error { code: Some("rate_limit_exceeded"), message: "Slow down", error_type: None, param: None, sequence_number: Some(9) }))"},
      // The service sends a null code for some errors; the message still counts.
      {R"({"type":"error","code":null,"message":"The server had an error"})",
       R"(Error(Error { code: None, message: "The server had an error", error_type: None, param: None, sequence_number: None }))"},
      {R"(["error","c","m","invalid_request_error","p",1])",
       R"(Error(Error { code: Some("c"), message: "m", error_type: Some("invalid_request_error"), param: Some("p"), sequence_number: Some(1) }))"},
      {with_response("response.created", kMinimalResponse),
       "ResponseCreated { sequence_number: 1, response: " + kMinimalResponseDebug + " }"},
  };
  // The input is added to the failure message, as the rows have no names.
  for (const auto& c : cases) EXPECT_EQ(decoded(c.text), c.decoded) << c.text;
}

// Errors about the event's own syntax or tag end in a position, errors inside the payload do not,
// and the expected strings keep the two apart.
TEST(ResponsesStreamEvent, RejectsWithTheFixedTexts) {
  // Columns count from 1 and point at the last character read. {"item_id":"m"} is 15 characters
  // long and the missing tag is noticed at its closing brace, column 15; the 7 in {"type":7} is at
  // column 9. Array lengths leave out the tag, so ["error","c"] has length 1. For an item, a
  // numeric "type" is taken as an index into its 17 kinds, 0 to 16, which makes 17 the first one
  // out of range; for the event itself a number is refused outright.
  const Golden cases[] = {
      {R"({"type":"response.output_text.delta","item_id":"m","output_index":0,"content_index":0,"delta":"x"})",
       "error: missing field `sequence_number`"},
      {R"({"type":"response.output_text.delta","item_id":"m","output_index":1.0,"content_index":0,"delta":"x","sequence_number":1})",
       "error: invalid type: floating point `1.0`, expected i64"},
      {R"({"type":"response.output_text.delta","item_id":"m","output_index":9223372036854775808,"content_index":0,"delta":"x","sequence_number":1})",
       "error: invalid value: integer `9223372036854775808`, expected i64"},
      {R"({"type":"response.output_text.delta","item_id":null,"output_index":0,"content_index":0,"delta":"x","sequence_number":1})",
       "error: invalid type: null, expected a string"},
      {R"({"type":"response.output_text.delta","item_id":"m","item_id":"n"})", "error: duplicate field `item_id`"},
      {R"({"item_id":"m"})", "error: missing field `type` at line 1 column 15"},
      {R"({"type":7})", "error: invalid type: integer `7`, expected variant identifier at line 1 column 9"},
      {R"({"type":"error","type":"error","message":"m"})", "error: duplicate field `type` at line 1 column 30"},
      {"5", "error: invalid type: integer `5`, expected internally tagged enum ResponseStream at line 1 column 1"},
      {R"({"type":"response.queued"} {})", "error: trailing characters at line 1 column 28"},
      {R"({"type":"error"})", "error: missing field `message`"},
      {R"({"type":"error","code":5,"message":"m"})", "error: invalid type: integer `5`, expected a string"},
      {R"(["response.created",1])",
       "error: invalid length 1, expected struct variant ResponseStream::ResponseCreated with 2 elements"},
      {R"(["response.queued",1])", "error: invalid length 1, expected 0 elements in sequence"},
      {R"(["error","c"])", "error: invalid length 1, expected struct Error with 5 elements"},
      {R"({"type":"response.content_part.added","item_id":"m","output_index":0,"content_index":0,"part":{"type":"input_text","text":"x"},"sequence_number":1})",
       "error: unknown variant `input_text`, expected `output_text` or `refusal`"},
      {R"({"type":"response.output_item.added","output_index":0,"sequence_number":1,"item":{"type":"message","id":"m","role":"assistant","status":"completed","content":[{"type":"output_txt"}]}})",
       "error: unknown variant `output_txt`, expected `output_text` or `refusal`"},
      {R"({"type":"response.output_item.added","output_index":0,"sequence_number":1,"item":{"type":"web_fetch_call","id":"w"}})",
       "error: unknown variant `web_fetch_call`, expected one of `message`, `file_search_call`, `function_call`, "
       "`web_search_call`, `computer_call`, `image_generation_call`, `reasoning`, `code_interpreter_call`, "
       "`local_shell_call`, `shell_call`, `shell_call_output`, `apply_patch_call`, `mcp_call`, `mcp_list_tools`, "
       "`custom_tool_call`, `apply_patch_call_output`, `mcp_approval_request`"},
      {R"({"type":"response.output_item.added","output_index":0,"sequence_number":1,"item":{"type":17}})",
       "error: invalid value: integer `17`, expected variant index 0 <= i < 17"},
      {R"({"type":"response.output_text.deltas"})",
       "error: unknown variant `response.output_text.deltas`, expected one of `response.created`, "
       "`response.in_progress`, `response.completed`, `response.failed`, `response.incomplete`, "
       "`response.output_item.added`, `response.output_item.done`, `response.content_part.added`, "
       "`response.content_part.done`, `response.output_text.delta`, `response.output_text.done`, "
       "`response.refusal.delta`, `response.refusal.done`, `response.function_call_arguments.delta`, "
       "`response.function_call_arguments.done`, `response.file_search_call.in_progress`, "
       "`response.file_search_call.searching`, `response.file_search_call.completed`, "
       "`response.web_search_call.in_progress`, `response.web_search_call.searching`, "
       "`response.web_search_call.completed`, `response.reasoning_summary_part.added`, "
       "`response.reasoning_summary_part.done`, `response.reasoning_summary_text.delta`, "
       "`response.reasoning_summary_text.done`, `response.reasoning_text.delta`, `response.reasoning_text.done`, "
       "`response.image_generation_call.completed`, `response.image_generation_call.generating`, "
       "`response.image_generation_call.in_progress`, `response.image_generation_call.partial_image`, "
       "`response.mcp_call_arguments.delta`, `response.mcp_call_arguments.done`, `response.mcp_call.completed`, "
       "`response.mcp_call.failed`, `response.mcp_call.in_progress`, `response.mcp_list_tools.completed`, "
       "`response.mcp_list_tools.failed`, `response.mcp_list_tools.in_progress`, "
       "`response.code_interpreter_call.in_progress`, `response.code_interpreter_call.interpreting`, "
       "`response.code_interpreter_call.completed`, `response.code_interpreter_call_code.delta`, "
       "`response.code_interpreter_call_code.done`, `response.output_text.annotation.added`, `response.queued`, "
       "`response.custom_tool_call_input.delta`, `response.custom_tool_call_input.done`, "
       "`response.apply_patch_call_operation_diff.delta`, `response.apply_patch_call_operation_diff.done`, "
       "`response.shell_call_command.added`, `response.shell_call_command.delta`, "
       "`response.shell_call_command.done`, `response.shell_call_output_content.delta`, "
       "`response.shell_call_output_content.done`, `error` at line 1 column 37"},
  };
  // The whole text is compared, so a new event kind or item kind changes the expected lists of
  // variants above.
  for (const auto& c : cases) EXPECT_EQ(decoded(c.text), c.decoded) << c.text;
}

// Wraps each Response in a "response.completed" event, to show that the errors of the nested
// object come through unchanged as the error of the event.
TEST(ResponsesStreamEvent, TheResponseObjectIsDecodedWhole) {
  // response_with adds to an object that is complete already, so a required key passed to it gives
  // the duplicate error before its value is looked at: "parallel_tool_calls":"true" fails as a
  // duplicate. The row after it writes out the whole object to reach the type error for the
  // string. The last row is an array of 27 elements, one short.
  const Golden cases[] = {
      {R"({"id":"resp_1","model":"m","output":[],"parallel_tool_calls":true,"status":"completed"})",
       "error: missing field `created_at`"},
      {R"({"created_at":1,"id":"r","model":"m","output":[],"parallel_tool_calls":true,"status":"completed"})",
       "error: missing field `tools`"},
      {response_with(R"("id":"again")"), "error: duplicate field `id`"},
      {response_with(R"("instructions":null,"instructions":"x")"), "error: duplicate field `instructions`"},
      {R"({"created_at":1,"id":"r","model":"m","output":[],"parallel_tool_calls":true,"status":"expired","tools":[]})",
       "error: unknown variant `expired`, expected one of `completed`, `failed`, `in_progress`, `cancelled`, "
       "`queued`, `incomplete`"},
      {R"({"created_at":5.0,"id":"r","model":"m","output":[],"parallel_tool_calls":true,"status":"completed","tools":[]})",
       "error: invalid type: floating point `5.0`, expected i64"},
      {response_with(R"("max_output_tokens":-1)"), "error: invalid value: integer `-1`, expected u64"},
      {response_with(R"("metadata":{"k":1})"), "error: invalid type: integer `1`, expected a string"},
      {response_with(R"("instructions":[{"type":"message"}])"), "error: invalid type: sequence, expected a string"},
      {response_with(
           R"("usage":{"input_tokens":1,"output_tokens":2,"output_tokens_details":{"reasoning_tokens":0},"total_tokens":3})"),
       "error: missing field `input_tokens_details`"},
      {response_with(R"("error":{"message":"m"})"), "error: missing field `code`"},
      {response_with(R"("incomplete_details":{})"), "error: missing field `reason`"},
      {response_with(R"("parallel_tool_calls":"true")"), "error: duplicate field `parallel_tool_calls`"},
      {R"({"created_at":1,"id":"r","model":"m","output":[],"parallel_tool_calls":"true","status":"completed","tools":[]})",
       "error: invalid type: string \"true\", expected a boolean"},
      {response_with(R"("tools":[])"), "error: duplicate field `tools`"},
      {R"({"created_at":1,"id":"r","model":"m","output":[],"parallel_tool_calls":true,"status":"completed","tools":[{"type":"web_search_preview_2025_03_11"}]})",
       "error: unknown variant `web_search_preview_2025_03_11`, expected one of `function`, `file_search`, "
       "`computer_use_preview`, `web_search_preview`, `web_search`, `image_generation`, `mcp`, `code_interpreter`, "
       "`custom`, `local_shell`, `shell`, `apply_patch`"},
      {R"({"created_at":1,"id":"r","model":"m","output":[],"parallel_tool_calls":true,"status":"completed","tools":[],"tool_choice":5})",
       "error: invalid type: integer `5`, expected string or struct"},
      {"[1,\"r\",null,null,null,null,\"m\",null,[],true,null,null,null,\"completed\",null,null,null,[],null,null,null,"
       "null,null,null,null,null,null]",
       "error: invalid length 27, expected struct Response with 28 elements"},
  };
  // None of the expected texts has a line and column, because the fault lies inside the payload in
  // each row.
  for (const auto& c : cases) EXPECT_EQ(decoded(with_response("response.completed", c.text)), c.decoded) << c.text;

  // The optional members, with null where they may be null, decode to the same record as their
  // absence; the array form of all 28 reads like the object.
  const std::string nulls = response_with(
      R"("usage":null,"error":null,"incomplete_details":null,"service_tier":null,"reasoning":{"effort":null},"x":[{"y":[1]}],"x":2)");
  // All 28 elements in declared order: the id is second, the model seventh, the status fourteenth
  // and the tools eighteenth, followed by ten nulls. Optional members can't be left out here,
  // since a missing element would shift the ones after it and make the array too short.
  const std::string array_form =
      "[1,\"resp_1\",null,null,null,null,\"gpt-4o\",null,[],true,null,null,null,\"in_progress\",null,null,null,[],"
      "null,null,null,null,null,null,null,null,null,null]";
  auto plain = decode_event(with_response("response.completed", kMinimalResponse));
  // ASSERT and not EXPECT: the test has to stop here, as the lines below dereference the result.
  ASSERT_TRUE(plain) << plain.error().message();
  // The first text also has an undeclared key "x" twice, with values of different types. Skipped
  // keys are not checked for duplicates, unlike declared ones.
  for (const auto& text : {nulls, array_form}) {
    auto other = decode_event(with_response("response.completed", text));
    ASSERT_TRUE(other) << other.error().message();
    // std::get throws if the event holds another alternative, so it also checks the kind. The
    // reference points into `plain`, which outlives the loop.
    const auto& expected = std::get<ResponseCompleted>(*plain).response;
    // A copy, because the next step changes it before the comparison.
    auto got = std::get<ResponseCompleted>(*other).response;
    // Needed for the first text; in the array form the element is null and there is nothing to
    // reset.
    got.reasoning.reset();  // {"effort":null} is a present record with nothing in it
    EXPECT_EQ(got, expected) << text;
  }
  // Fills the members that the minimal object leaves out, with some unusual but accepted values:
  // an integer for a floating point member, a repeated key in the metadata and a number for the
  // tool choice's "name".
  auto full = decode_event(with_response(
      "response.completed",
      response_with(
          R"("temperature":1,"top_p":0.5,"usage":{"input_tokens":3,"input_tokens_details":{"cached_tokens":1},)"
          R"("output_tokens":4,"output_tokens_details":{"reasoning_tokens":2},"total_tokens":9},)"
          R"("metadata":{"k":"a","k":"b"},"text":{"format":{"type":"json_schema","schema":{"type":"object"},)"
          R"("description":"d","name":"n"},"verbosity":"low"},"tool_choice":{"type":"mcp","server_label":"s","name":7})")));
  ASSERT_TRUE(full) << full.error().message();
  // A reference into `full`, valid to the end of the test.
  const Response& response = std::get<ResponseCompleted>(*full).response;
  // The text has the integer 1, which a floating point member accepts. The reverse does not hold:
  // 5.0 for "created_at" is refused above.
  EXPECT_EQ(response.temperature, 1.0f);
  // Reads as 3 input tokens with 1 cached, 4 output tokens with 2 for reasoning, and a total of 9.
  // As 3 + 4 is 7, the total is evidently taken as sent and not checked against the parts.
  EXPECT_EQ(response.usage, (Usage{3, {1}, 4, {2}, 9}));
  // The key "k" is sent twice, "a" and then "b", and the later value stays. In a map a repeated
  // key replaces the earlier one, whereas a repeated field of a record is an error.
  EXPECT_EQ(response.metadata->at(SharedString("k")), SharedString("b"));
  // The schema comes out as the JSON that was sent, and its inner "type":"object" does not disturb
  // the "type" that selects JsonSchema. The absent "strict" prints as None.
  EXPECT_EQ(
      xjson::debug_text(response.text),
      R"(Some(TextConfig { format: JsonSchema { schema: {"type":"object"}, description: "d", name: "n", strict: None }, verbosity: Some(Low) }))");
  // The second member is expected to be empty although "name":7 was sent, so the number neither
  // fails the decoding nor turns into a string.
  EXPECT_EQ(std::get<xrequest::ToolChoiceMcp>(*response.tool_choice),
            (xrequest::ToolChoiceMcp{SharedString("s"), std::nullopt}));
}

// The event's own object counts as the first level. With 126 arrays inside it the depth is 127 and
// the text decodes; one more array makes 128 and is refused.
TEST(ResponsesStreamEvent, NestingIsLimitedTo127Levels) {
  // Puts the arrays under the undeclared key "x" of a kind without members, which shows that the
  // limit holds for values that are skipped as well. nested(2) gives
  // {"type":"response.queued","x":[[]]}.
  auto nested = [](int arrays) {
    return R"({"type":"response.queued","x":)" + std::string(arrays, '[') + std::string(arrays, ']') + "}";
  };
  EXPECT_EQ(decoded(nested(126)), "ResponseQueued");
  // rfind with position 0 can match at the start of the string alone, so this tests for a prefix.
  // The column is left open, and 0u is the position of the match.
  EXPECT_EQ(decoded(nested(127)).rfind("error: recursion limit exceeded at line 1 column ", 0), 0u);
}

}  // namespace
}  // namespace ai::provider::open_ai::responses_api
