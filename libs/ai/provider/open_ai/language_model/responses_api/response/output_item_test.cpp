/*
 * Decodes JSON output items through the real stream-event decoder and compares the result, as
 * text, with an expected string. Each row of a test table goes through `check` to `item`, which
 * wraps the JSON in an event, decodes it, and returns either the item's diagnostic text or the
 * error message. Successes and failures therefore share one table format. The rows pin the exact
 * wording of both, so renaming a record, reordering its fields or adding one changes the expected
 * strings even where the JSON keys stay the same. No state is shared between rows, so their order
 * does not matter.
 */
#include "ai/provider/open_ai/language_model/responses_api/response/output_item.h"

#include <gtest/gtest.h>

#include <string>

#include "ai/provider/open_ai/language_model/responses_api/response/stream_event.h"

namespace ai::provider::open_ai::responses_api {
namespace {

// The item of a "response.output_item.done" event as its diagnostic text, or "error: " and the
// event's decoding error.
std::string item(std::string_view json) {
  // The item's text is pasted in unescaped as the last member, and the closing brace ends the
  // event. The index and sequence number are fixed zeros that complete the envelope, so an error
  // should come from the item under test. A row's JSON must be well formed on its own, since a
  // stray brace or quote would break the envelope and give a different error. The `string_view` is
  // copied into a `std::string` because the concatenation needs one, and the raw literal lets the
  // envelope keep its quotes unescaped.
  auto event = decode_event(R"({"type":"response.output_item.done","output_index":0,"sequence_number":0,"item":)" +
                            std::string(json) + "}");
  // The message comes back without a path to the place that failed: a citation deep inside a
  // message reports just "missing field `title`". The prefix keeps a failed decode from being
  // mistaken for an item's text.
  if (!event) return "error: " + event.error().message();
  // `std::get` throws `std::bad_variant_access` if the event decoded to another alternative, so
  // the type in the envelope above and the type named here must change together. The text shows
  // the outer kind and then the record, as in `Message(OutputMessage { ... })`, because
  // `OutputItem` gives its alternatives wrapper names. Nested unions such as `Content` and
  // `Annotation` set no wrapper names, so their records appear bare, as in `Refusal { refusal:
  // "No." }`.
  return xjson::debug_text(std::get<ResponseOutputItemDone>(*event).item);
}

// One table row: an item's JSON and the exact text expected from `item`.
struct Golden {
  // The item alone, without the event around it. It may be an object, an array with the tag first,
  // or a value of the wrong type for the failure rows.
  std::string json;
  // Compared character by character, including spaces. Absent optionals print as None and present
  // ones as Some(...). Doubles print with a decimal point, so a JSON 0 shows as 0.0, while raw
  // JSON values print compactly, as in {"code":1}.
  std::string decoded;
};

// Runs a whole table. Rows are independent, so one can be added anywhere in its list.
void check(const std::vector<Golden>& cases) {
  // `EXPECT_EQ` does not stop the loop, so one run reports every row that differs. A failure
  // points at this line and not at the row, which is why the input JSON is streamed into the
  // message: it is what identifies the row.
  for (const auto& c : cases) EXPECT_EQ(item(c.json), c.decoded) << c.json;
}

// Covers the message item down to its nested parts. A required list must be a list: `annotations`
// fails when missing and when null, whereas `phase` may be left out. A repeated key fails even
// when both values are null, as the two `phase` members show. Numbers are checked against the
// width of their field, so an index of -1 does not fit u64 and a byte of 256 does not fit u8.
// Unknown names fail with the accepted ones listed, which means that adding an enum value also
// changes these messages.
TEST(ResponsesOutputItem, MessagesWithTheirContentAnnotationsAndLogprobs) {
  check({
      {R"({"type":"message","id":"m1","role":"assistant","status":"completed","content":[]})",
       R"(Message(OutputMessage { content: [], id: "m1", role: Assistant, status: Completed, phase: None }))"},
      {R"({"id":"m1","type":"message","status":"in\u005fprogress","role":"user","content":[],"phase":"final_answer"})",
       R"(Message(OutputMessage { content: [], id: "m1", role: User, status: InProgress, phase: Some(FinalAnswer) }))"},
      {R"({"type":"message","id":"m1","role":"assistant","status":{"incomplete":{}},"content":[{"type":"output_text","text":"Hi","annotations":[{"type":"file_path","file_id":"f","index":0},["url_citation",3,1,"T","https://a.test"]],"logprobs":[{"token":"Hi","bytes":[72,105],"logprob":0,"top_logprobs":[]}]},{"type":1,"refusal":"No.","text":"ignored"}]})",
       R"(Message(OutputMessage { content: [OutputText { text: "Hi", annotations: [FilePath { file_id: "f", index: 0 }, URLCitation { end_index: 3, start_index: 1, title: "T", url: "https://a.test" }], logprobs: Some([LogprobEntry { token: "Hi", bytes: [72, 105], logprob: 0.0, top_logprobs: [] }]) }, Refusal { refusal: "No." }], id: "m1", role: Assistant, status: Incomplete, phase: None }))"},
      {R"({"type":"message","role":"assistant"})", "error: missing field `content`"},
      {R"({"type":"message","content":[],"role":"assistant"})", "error: missing field `id`"},
      {R"({"type":"message","id":"m","role":"system","status":"completed","content":[]})",
       "error: unknown variant `system`, expected `user` or `assistant`"},
      {R"({"type":"message","id":"m","role":"user","status":"completed","content":[],"phase":"final"})",
       "error: unknown variant `final`, expected `commentary` or `final_answer`"},
      {R"({"type":"message","id":"m","role":"user","status":"completed","content":[],"phase":null,"phase":null})",
       "error: duplicate field `phase`"},
      {R"({"type":"message","id":"m","role":"user","status":{"completed":1},"content":[]})",
       "error: invalid type: integer `1`, expected unit"},
      {R"({"type":"message","id":"m","role":"user","status":{"completed":null,"failed":null},"content":[]})",
       "error: invalid value: map, expected map with a single key"},
      {R"({"type":"message","id":"m","role":"user","status":3,"content":[]})",
       "error: invalid type: integer `3`, expected string or map"},
      {R"({"type":"message","id":"m","role":"user","status":"completed","content":[{"type":"output_text","text":"x"}]})",
       "error: missing field `annotations`"},
      {R"({"type":"message","id":"m","role":"user","status":"completed","content":[{"type":"output_text","text":"x","annotations":null}]})",
       "error: invalid type: null, expected a sequence"},
      {R"({"type":"message","id":"m","role":"user","status":"completed","content":[{"type":"output_text","text":"x","annotations":[{"type":"url_citation","url":"u","start_index":0,"end_index":1}]}]})",
       "error: missing field `title`"},
      {R"({"type":"message","id":"m","role":"user","status":"completed","content":[{"type":"output_text","text":"x","annotations":[{"type":"file_path","file_id":"f","index":-1}]}]})",
       "error: invalid value: integer `-1`, expected u64"},
      {R"({"type":"message","id":"m","role":"user","status":"completed","content":[{"type":"output_text","text":"x","annotations":[["file_path","f"]]}]})",
       "error: invalid length 1, expected struct variant Annotation::FilePath with 2 elements"},
      {R"({"type":"message","id":"m","role":"user","status":"completed","content":[{"type":"output_text","text":"x","annotations":[],"logprobs":[{"token":"a","bytes":[256],"logprob":0,"top_logprobs":[]}]}]})",
       "error: invalid value: integer `256`, expected u8"},
      {R"({"type":"message","id":"m","role":"user","status":"completed","content":[["refusal"]]})",
       "error: invalid length 0, expected struct variant Content::Refusal with 1 element"},
  });
}

// Covers reasoning, web search, file search, code interpreter and image items. Similar tags are
// not interchangeable: a reasoning summary takes `summary_text`, while its content takes
// `reasoning_text`. Optional fields relax the object form but not the array form:
// {"type":"search"} may omit all three fields, yet ["search"] fails because three elements are
// expected. A web search status is free text, so "done" passes, whereas a file search status must
// be one of five names. A value of the wrong type is reported before a missing field, so a null
// `summary` wins over the absent `id`.
TEST(ResponsesOutputItem, ReasoningSearchAndCodeInterpreterCalls) {
  // In the file search row, `year` appears twice in the attributes. A map keeps the last value, so
  // 7 is replaced by 8 and prints as 8.0, because numbers are held as doubles; the keys print
  // sorted, as `std::map` orders them. A record would reject the repeat. A null attribute matches
  // no alternative and fails. Image results are shortened in the diagnostic text to eight
  // characters plus "...": "abcdefghij" prints as "abcdefgh...". The row of nine two-byte
  // characters shows that characters are counted and not bytes, since it keeps eight of them, or
  // sixteen bytes.
  check({
      {R"({"type":"reasoning","id":"r1","summary":[]})",
       R"(Reasoning(Reasoning { id: "r1", summary: [], status: None, content: None, encrypted_content: None }))"},
      {R"({"type":"reasoning","id":"r1","summary":[{"type":0,"text":"a","annotations":[]},["summary_text","b"]],"status":null,"content":[],"encrypted_content":"gAAA"})",
       R"(Reasoning(Reasoning { id: "r1", summary: [Text { text: "a" }, Text { text: "b" }], status: None, content: Some([]), encrypted_content: Some("gAAA") }))"},
      {R"({"type":"reasoning","summary":null})", "error: invalid type: null, expected a sequence"},
      {R"({"type":"reasoning","id":"r","summary":[{"type":1,"text":"a"}]})",
       "error: invalid value: integer `1`, expected variant index 0 <= i < 1"},
      {R"({"type":"reasoning","id":"r","summary":[],"content":[{"type":"summary_text","text":"a"}]})",
       "error: unknown variant `summary_text`, expected `reasoning_text`"},
      {R"({"type":"reasoning","id":"r","summary":[["summary_text"]]})",
       "error: invalid length 0, expected struct variant ReasoningSummary::Text with 1 element"},
      {R"({"type":"web_search_call","id":"ws1","status":"searching"})",
       R"(WebSearchCall(WebSearchCall { id: "ws1", status: "searching", action: None }))"},
      {R"({"type":"web_search_call","id":"ws1","status":"done","action":{"type":"search","url":"skipped","sources":[{"type":"url","url":"https://a.test"},{"type":"api","name":"oai-weather"}]}})",
       R"(WebSearchCall(WebSearchCall { id: "ws1", status: "done", action: Some(Search { query: None, queries: None, sources: Some([Url { url: "https://a.test" }, Api { name: "oai-weather" }]) }) }))"},
      {R"({"type":"web_search_call","id":"w","status":"s","action":["open_page","https://a.test"]})",
       R"(WebSearchCall(WebSearchCall { id: "w", status: "s", action: Some(OpenPage { url: Some("https://a.test") }) }))"},
      {R"({"type":"web_search_call","id":"w"})", "error: missing field `status`"},
      {R"({"type":"web_search_call","id":"w","status":"s","action":{"type":"scroll"}})",
       "error: unknown variant `scroll`, expected one of `search`, `open_page`, `find_in_page`"},
      {R"({"type":"web_search_call","id":"w","status":"s","action":{"type":"search","sources":[{"type":"file"}]}})",
       "error: unknown variant `file`, expected `url` or `api`"},
      {R"({"type":"web_search_call","id":"w","status":"s","action":["search"]})",
       "error: invalid length 0, expected struct variant WebSearchAction::Search with 3 elements"},
      {R"({"type":"file_search_call","id":"s1","queries":["q"],"status":"searching","results":[{},{"text":"found","score":1,"attributes":{"year":7,"author":"x","draft":false,"year":8}}]})",
       R"(FileSearchCall(FileSearchCall { id: "s1", queries: ["q"], status: Searching, results: Some([FileSearchResult { attributes: None, file_id: None, filename: None, score: None, text: None }, FileSearchResult { attributes: Some({"author": "x", "draft": false, "year": 8.0}), file_id: None, filename: None, score: Some(1.0), text: Some("found") }]) }))"},
      {R"({"type":"file_search_call","id":"s","queries":null,"status":"failed"})",
       "error: invalid type: null, expected a sequence"},
      {R"({"type":"file_search_call","id":"s","queries":[],"status":"cancelled"})",
       "error: unknown variant `cancelled`, expected one of `completed`, `in_progress`, `searching`, `incomplete`, "
       "`failed`"},
      {R"({"type":"file_search_call","id":"s","queries":[],"status":"failed","results":[{"attributes":{"a":null}}]})",
       "error: data did not match any variant of untagged enum FileSearchAttributeValue"},
      {R"({"type":"file_search_call","id":"s","queries":[],"status":"failed","results":[{},3]})",
       "error: invalid type: integer `3`, expected struct FileSearchResult"},
      {R"({"type":"file_search_call","id":"s","queries":[],"status":"failed","results":[{"score":"1"}]})",
       "error: invalid type: string \"1\", expected f32"},
      {R"({"type":"code_interpreter_call","id":"ci","container_id":"c","status":"interpreting","outputs":[{"type":"image","url":"u","file_id":"f"},["logs","ok"]]})",
       R"(CodeInterpreterCall(CodeInterpreterCall { id: "ci", code: None, container_id: "c", outputs: Some([Image { url: "u" }, Logs { logs: "ok" }]), status: Interpreting }))"},
      {R"({"type":"code_interpreter_call","id":"ci","container_id":"c","status":null})",
       "error: invalid type: null, expected string or map"},
      {R"({"type":"code_interpreter_call","id":"ci","container_id":"c","status":"failed","outputs":[{"type":2}]})",
       "error: invalid value: integer `2`, expected variant index 0 <= i < 2"},
      {R"({"type":"image_generation_call","id":"ig","status":"generating"})",
       R"(ImageGenerationCall(ImageGenerationCall { id: "ig", status: Generating, result: None, revised_prompt: None, size: None, output_format: None, quality: None }))"},
      {R"({"type":"image_generation_call","id":"ig","status":"completed","result":"abcdefghij","size":"1024x1536","output_format":"webp","quality":{"high":null}})",
       R"(ImageGenerationCall(ImageGenerationCall { id: "ig", status: Completed, result: Some("abcdefgh..."), revised_prompt: None, size: Some(_1024x1536), output_format: Some(Webp), quality: Some(High) }))"},
      {R"({"type":"image_generation_call","id":"ig","status":"completed","result":"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"})",
       "ImageGenerationCall(ImageGenerationCall { id: \"ig\", status: Completed, result: "
       "Some(\"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9...\"), revised_prompt: None, size: "
       "None, output_format: None, quality: None })"},
      {R"({"type":"image_generation_call","id":"ig","status":"completed","size":"512x512"})",
       "error: unknown variant `512x512`, expected one of `1024x1024`, `1024x1536`, `1536x1024`, `auto`"},
      {R"({"type":"image_generation_call","id":"ig","status":"completed","output_format":"jpg"})",
       "error: unknown variant `jpg`, expected one of `png`, `webp`, `jpeg`"},
  });
}

// Covers computer, patch, shell, MCP and function-tool items, then the outer tag itself. Each
// status has its own set of names: a patch call rejects `failed` but its output accepts it, and
// `in_progress` is the reverse. An MCP call takes any status text, where a function call rejects
// "done". Object and array forms treat extras differently: `delete_file` ignores an extra `diff`
// key, but ["delete_file","a","b"] fails on its length. Signed and unsigned fields are told apart
// too, with -300 allowed as a scroll distance and -1 as an exit code, but not as a timeout.
TEST(ResponsesOutputItem, ComputerPatchShellAndMcpCalls) {
  // The outer item follows the same rules as the nested unions. In the array form the tag comes
  // first and is not counted, so ["function_call","{}","c1"] has length 2 against five fields, and
  // null must hold the place of an absent id. The tag 2 selects `FunctionCall`, the third
  // alternative counting from zero, so reordering the union would change which record such input
  // gives. Tags are case-sensitive: "Message" is a wrapper name and not a tag. The timeout
  // 18446744073709551615 is the largest u64, and a repeated `env` key keeps its last value, "2".
  check({
      {R"({"type":"computer_call","id":"cc","call_id":"c","status":"completed","pending_safety_checks":[{"id":"s"},["malicious","s2","careful"]],"action":{"type":"drag","path":[{"x":1,"y":2},[3,4]]}})",
       R"(ComputerCall(ComputerCall { id: "cc", action: Drag { path: [DragCoordinate { x: 1, y: 2 }, DragCoordinate { x: 3, y: 4 }] }, call_id: "c", pending_safety_checks: [SafetyCheck { code: None, id: "s", message: None }, SafetyCheck { code: Some("malicious"), id: "s2", message: Some("careful") }], status: Completed }))"},
      // A scroll goes either way.
      {R"({"type":"computer_call","id":"cc","call_id":"c","status":"completed","pending_safety_checks":[],"action":{"type":"scroll","x":10,"y":20,"scroll_x":0,"scroll_y":-300}})",
       R"(ComputerCall(ComputerCall { id: "cc", action: Scroll { scroll_x: 0, scroll_y: -300, x: 10, y: 20 }, call_id: "c", pending_safety_checks: [], status: Completed }))"},
      {R"({"type":"computer_call","id":"cc","call_id":"c","status":"completed","pending_safety_checks":[],"action":["wait"]})",
       R"(ComputerCall(ComputerCall { id: "cc", action: Wait, call_id: "c", pending_safety_checks: [], status: Completed }))"},
      {R"({"type":"computer_call","id":"cc","call_id":"c","status":"completed","action":{"type":"screenshot","x":1}})",
       "error: missing field `pending_safety_checks`"},
      {R"({"type":"computer_call","id":"cc","call_id":"c","status":"completed","pending_safety_checks":[],"action":{"type":"click","button":"left","x":1.5,"y":2}})",
       "error: invalid type: floating point `1.5`, expected u64"},
      {R"({"type":"computer_call","id":"cc","call_id":"c","status":"completed","pending_safety_checks":[],"action":{"type":"click","x":1,"y":2}})",
       "error: missing field `button`"},
      {R"({"type":"computer_call","id":"cc","call_id":"c","status":"completed","pending_safety_checks":[],"action":{"type":"key_press","keys":[]}})",
       "error: unknown variant `key_press`, expected one of `click`, `double_click`, `drag`, `keypress`, `move`, "
       "`screenshot`, `scroll`, `type`, `wait`"},
      {R"({"type":"computer_call","id":"cc","call_id":"c","status":"completed","pending_safety_checks":[],"action":["wait",1]})",
       "error: invalid length 1, expected 0 elements in sequence"},
      {R"({"type":"computer_call","id":"cc","call_id":"c","status":"completed","pending_safety_checks":[],"action":{"type":9}})",
       "error: invalid value: integer `9`, expected variant index 0 <= i < 9"},
      {R"({"type":"computer_call","id":"cc","call_id":"c","status":"completed","pending_safety_checks":[],"action":null})",
       "error: invalid type: null, expected internally tagged enum ComputerAction"},
      {R"({"type":"apply_patch_call","call_id":"c","status":"completed","operation":{"path":"a.txt","diff":"+x","type":"delete_file"}})",
       R"(ApplyPatchCall(ApplyPatchCall { id: None, call_id: "c", operation: DeleteFile { path: "a.txt" }, status: Completed }))"},
      {R"(["apply_patch_call",null,"c",{"type":2,"path":"p","diff":"d"},"in_progress"])",
       R"(ApplyPatchCall(ApplyPatchCall { id: None, call_id: "c", operation: UpdateFile { path: "p", diff: "d" }, status: InProgress }))"},
      {R"({"type":"apply_patch_call","call_id":"c"})", "error: missing field `operation`"},
      {R"({"type":"apply_patch_call","call_id":"c","status":"completed","operation":{"type":"update_file","path":"p"}})",
       "error: missing field `diff`"},
      {R"({"type":"apply_patch_call","call_id":"c","status":"completed","operation":["create_file","p"]})",
       "error: invalid length 1, expected struct variant PatchOperation::CreateFile with 2 elements"},
      {R"({"type":"apply_patch_call","call_id":"c","status":"completed","operation":["delete_file","a","b"]})",
       "error: invalid length 2, expected 1 element in sequence"},
      {R"({"type":"apply_patch_call","call_id":"c","status":"failed","operation":["delete_file","a"]})",
       "error: unknown variant `failed`, expected `in_progress` or `completed`"},
      {R"({"type":"apply_patch_call","call_id":"c","status":"completed","operation":"create_file"})",
       "error: invalid type: string \"create_file\", expected internally tagged enum PatchOperation"},
      {R"(["apply_patch_call",null,"c",["delete_file","a"]])",
       "error: invalid length 3, expected struct ApplyPatchCall with 4 elements"},
      {R"({"type":"apply_patch_call_output","call_id":"c","status":"in_progress"})",
       "error: unknown variant `in_progress`, expected `completed` or `failed`"},
      {R"({"type":"shell_call","id":"sh","call_id":"c","status":"completed","action":{"commands":[]},"environment":{"type":"local","container_id":"x"}})",
       R"(ShellCall(ShellCall { id: "sh", action: ShellAction { commands: [], max_output_length: None, timeout_ms: None }, call_id: "c", status: Completed, environment: Some(Local) }))"},
      {R"({"type":"shell_call_output","id":"so","call_id":"c","status":"completed","output":[{"outcome":{"type":"exit","exit_code":-1},"stderr":"","stdout":"hi"},{"outcome":["timeout"],"stderr":"e","stdout":""}]})",
       R"(ShellCallOutput(ShellCallOutput { id: "so", call_id: "c", status: Completed, max_output_length: None, output: [ShellCallOutputContent { outcome: Exit { exit_code: -1 }, stderr: "", stdout: "hi" }, ShellCallOutputContent { outcome: Timeout, stderr: "e", stdout: "" }] }))"},
      {R"({"type":"local_shell_call","id":"ls","call_id":"c","status":null,"action":{"type":"exec","command":["ls","-l"],"env":{"A":"1","A":"2"},"timeout_ms":18446744073709551615}})",
       R"(LocalShellCall(LocalShellCall { id: "ls", action: LocalShellAction { command: ["ls", "-l"], env: Some({"A": "2"}), action_type: "exec", timeout_ms: Some(18446744073709551615), user: None, working_directory: None }, call_id: "c", status: None }))"},
      {R"({"type":"shell_call","id":"sh","call_id":"c","status":"completed","action":{"commands":[]},"environment":{"type":"container_reference"}})",
       "error: missing field `container_id`"},
      {R"({"type":"shell_call","id":"sh","call_id":"c","status":null,"action":{"commands":[]}})",
       "error: invalid type: null, expected string or map"},
      {R"({"type":"shell_call_output","id":"so","call_id":"c","status":"completed","output":[{"outcome":{"type":"exit"},"stderr":"","stdout":""}]})",
       "error: missing field `exit_code`"},
      {R"({"type":"local_shell_call","id":"ls","call_id":"c","action":{"command":[]}})", "error: missing field `type`"},
      {R"({"type":"local_shell_call","id":"ls","call_id":"c","action":{"type":"exec","command":[],"env":{"A":1}}})",
       "error: invalid type: integer `1`, expected a string"},
      {R"({"type":"local_shell_call","id":"ls","call_id":"c","action":{"type":"exec","command":[],"timeout_ms":-1}})",
       "error: invalid value: integer `-1`, expected u64"},
      {R"({"type":"mcp_call","id":"mc","arguments":"{}","name":"n","server_label":"s","status":"whatever","error":{"code":1}})",
       R"(McpCall(McpCall { id: "mc", arguments: "{}", name: "n", server_label: "s", status: Some("whatever"), approval_request_id: None, error: Some({"code":1}), output: None }))"},
      {R"({"type":"mcp_list_tools","id":"ml","server_label":"s","tools":[{"input_schema":null,"name":"t","annotations":null},[{},"u",null,"d"]]})",
       R"(McpListTools(McpListTools { id: "ml", server_label: "s", tools: [McpToolDef { input_schema: null, name: "t", annotations: None, description: None }, McpToolDef { input_schema: {}, name: "u", annotations: None, description: Some("d") }], error: None }))"},
      {R"({"type":"mcp_call","id":"mc","arguments":"{}"})", "error: missing field `name`"},
      {R"({"type":"mcp_list_tools","id":"ml","server_label":"s","tools":null})",
       "error: invalid type: null, expected a sequence"},
      {R"({"type":"mcp_list_tools","id":"ml","server_label":"s","tools":[{"name":"t"}]})",
       "error: missing field `input_schema`"},
      {R"({"type":"mcp_approval_request","id":"a","arguments":"{}","name":"n"})",
       "error: missing field `server_label`"},
      {R"({"type":"function_call","arguments":"{}","call_id":"c1","name":"f","status":"done"})",
       "error: unknown variant `done`, expected one of `in_progress`, `completed`, `incomplete`"},
      {R"({"type":"function_call","call_id":"c1"})", "error: missing field `arguments`"},
      {R"(["function_call","{}","c1"])", "error: invalid length 2, expected struct FunctionCall with 5 elements"},
      {R"({"type":"function_call","arguments":"{}","call_id":"c1","name":"f","id":null,"id":"x"})",
       "error: duplicate field `id`"},
      {R"(["custom_tool_call",null,"c1","x","tool"])",
       R"(CustomToolCall(CustomToolCall { id: None, call_id: "c1", input: "x", name: "tool" }))"},
      {R"({"type":"custom_tool_call","call_id":"c1","name":"tool"})", "error: missing field `input`"},
      {R"({"type":"Message"})",
       "error: unknown variant `Message`, expected one of `message`, `file_search_call`, `function_call`, "
       "`web_search_call`, `computer_call`, `image_generation_call`, `reasoning`, `code_interpreter_call`, "
       "`local_shell_call`, `shell_call`, `shell_call_output`, `apply_patch_call`, `mcp_call`, `mcp_list_tools`, "
       "`custom_tool_call`, `apply_patch_call_output`, `mcp_approval_request`"},
      {R"({"type":2,"arguments":"{}","call_id":"c1","name":"f"})",
       R"(FunctionCall(FunctionCall { arguments: "{}", call_id: "c1", id: None, name: "f", status: None }))"},
      {R"("message")", "error: invalid type: string \"message\", expected internally tagged enum OutputItem"},
  });
}

}  // namespace
}  // namespace ai::provider::open_ai::responses_api
