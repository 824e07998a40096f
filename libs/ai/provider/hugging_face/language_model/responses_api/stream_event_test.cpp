/*
 * Pins down how JSON text decodes into `ResponseStream`, how decoding fails, and how decoded
 * events print. Table-driven tests pair a literal text with an expected event or an exact error
 * message and pass the text through `xjson::from_str`. The last test instead cuts a
 * server-sent-event body into chunks and pulls events out of `SseEventStream`, checking them by
 * kind name. Both routes use `xjson::debug_text`, so the format checked in the debug-text test
 * also underlies the failure output and the name extraction in the stream test.
 */
#include "ai/provider/hugging_face/language_model/responses_api/stream_event.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ai/xresponse/sse_event_stream.h"

namespace ai::provider::hugging_face::responses_api {
namespace {

SharedString s(std::string_view text) { return SharedString(text); }

// Turns a JSON literal into a `JsonValue`, for expected members that hold raw JSON, such as the
// entries of a finished `mcp_list_tools` item. A parse failure is reported together with the
// literal that caused it.
xjson::JsonValue json(std::string_view text) {
  auto doc = xjson::parse(text);
  EXPECT_TRUE(doc) << text;
  return xjson::to_json_value(doc->root());
}

// The expected payload of the `response.completed` case, kept in step by hand with that case's
// JSON: a change to the id, model, status or message there must be repeated here. The empty braces
// stand for members that the JSON leaves out.
Response completed_response() {
  Response response;
  response.id = s("resp_1");
  response.model = s("m");
  response.created_at = 1;
  response.status = s("completed");
  response.output = {OutputMessage{s("msg_1"), s("assistant"), {}, {OutputTextContent{s("Hi"), {}}}}};
  return response;
}

// One accepted input and the exact event it must yield. The comparison covers the whole event, so
// a member that is dropped or filled wrongly fails the case even when the kind is right.
struct Valid {
  std::string text;
  ResponseStream event;
};

// Besides the choice of kind, the cases fix which data is kept. `type` may come after `response`;
// an absent and a null `sequence_number` both read as empty; extra keys such as `usage` or
// `logprobs` are passed over. The same `mcp_list_tools` item loses its `tools` when added but
// keeps them when done. A failed response drops its error payload, while an incomplete one keeps
// only the reason. An error event may carry its message at the top level or inside `error`, and
// the two land in different members.
TEST(HuggingFaceStreamEvent, DecodesEveryListedKind) {
  const Valid cases[] = {
      {R"({"type":"response.created","sequence_number":0,"response":{"id":"resp_1","object":"response",
          "created_at":1,"status":"in_progress","model":"m","output":[],"usage":null}})",
       ResponseCreated{{s("resp_1"), s("response"), 1, s("in_progress"), s("m")}}},
      {R"({"response":{"id":"r","created_at":-2,"model":"m"},"type":"response.created"})",
       ResponseCreated{{s("r"), {}, -2, {}, s("m")}}},
      {R"({"type":"response.in_progress"})", ResponseInProgress{}},
      {R"({"type":"response.in_progress","sequence_number":null,"response":{"id":"r"}})", ResponseInProgress{}},
      {R"({"type":"response.in_progress","sequence_number":1})", ResponseInProgress{1}},
      {R"({"type":"response.output_item.added","output_index":0,"sequence_number":2,
          "item":{"type":"message","id":"msg_1","role":"assistant","status":"in_progress","content":[]}})",
       ResponseOutputItemAdded{0, ItemMessage{s("msg_1"), s("assistant"), s("in_progress")}, 2}},
      {R"({"type":"response.output_item.added","output_index":1,
          "item":{"type":"mcp_list_tools","id":"ml","server_label":"srv","tools":[{"name":"t"}]}})",
       ResponseOutputItemAdded{1, AddedMcpListTools{s("ml"), s("srv")}, {}}},
      {R"({"type":"response.output_item.added","output_index":1,
          "item":{"type":"function_call","id":"fc","call_id":"c","name":"f","arguments":""}})",
       ResponseOutputItemAdded{1, ItemFunctionCall{s("fc"), s("c"), s("f"), s(""), {}}, {}}},
      {R"({"type":"response.output_item.done","output_index":1,
          "item":{"type":"mcp_list_tools","id":"ml","server_label":"srv","tools":[{"name":"t"}]}})",
       ResponseOutputItemDone{1, DoneMcpListTools{s("ml"), s("srv"), std::vector{json(R"({"name":"t"})")}}, {}}},
      {R"({"type":"response.output_item.done","output_index":2,"sequence_number":9,
          "item":{"type":"mcp_call","id":"mc","server_label":"srv","name":"n","arguments":"{}","output":"ok","status":"completed"}})",
       ResponseOutputItemDone{2, ItemMcpCall{s("mc"), s("srv"), s("n"), s("{}"), s("ok")}, 9}},
      {R"({"type":"response.output_item.done","output_index":0,"item":{"type":"reasoning","id":"rs","content":[]}})",
       ResponseOutputItemDone{0, ItemReasoning{s("rs"), {}}, {}}},
      {R"({"type":"response.output_text.delta","item_id":"x","output_index":0,"content_index":0,"delta":"Hi"})",
       ResponseOutputTextDelta{s("x"), 0, 0, s("Hi"), {}}},
      {R"({"type":"response.output_text.delta","item_id":"x","output_index":3,"content_index":4,"delta":"","sequence_number":5,"logprobs":[]})",
       ResponseOutputTextDelta{s("x"), 3, 4, s(""), 5}},
      {R"({"type":"response.reasoning_text.delta","item_id":"rs","output_index":0,"content_index":1,"delta":"hm"})",
       ResponseReasoningTextDelta{s("rs"), 0, 1, s("hm"), {}}},
      {R"({"type":"response.reasoning_text.done","item_id":"rs","output_index":0,"content_index":1,"text":"hmm","sequence_number":7})",
       ResponseReasoningTextDone{s("rs"), 0, 1, s("hmm"), 7}},
      {R"({"type":"response.completed","sequence_number":12,"response":{"id":"resp_1","model":"m","created_at":1,
          "status":"completed","output":[{"type":"message","id":"msg_1","role":"assistant",
          "content":[{"type":"output_text","text":"Hi"}]}]}})",
       ResponseCompleted{completed_response(), 12}},
      {R"({"type":"response.failed","response":{"error":{"message":"x"}}})", ResponseFailed{}},
      {R"({"type":"response.failed","sequence_number":4})", ResponseFailed{4}},
      {R"({"type":"response.incomplete","response":{"id":"r","incomplete_details":{"reason":"max_output_tokens"}}})",
       ResponseIncomplete{IncompleteResponse{IncompleteDetails{s("max_output_tokens")}}, {}}},
      {R"({"type":"response.incomplete"})", ResponseIncomplete{}},
      {R"({"type":"error","code":"c","message":"overloaded","sequence_number":3})",
       ErrorEvent{xjson::JsonValue{std::string("c")}, s("overloaded"), std::nullopt, 3}},
      {R"({"type":"error","error":{"type":"rate_limit","message":"slow down"}})",
       ErrorEvent{std::nullopt, std::nullopt, ErrorDetail{s("slow down")}, std::nullopt}},
  };
  for (const auto& c : cases) {
    auto event = xjson::from_str<ResponseStream>(c.text);
    // ASSERT rather than EXPECT, because the next line dereferences the result; a failed decode
    // ends the test here, and later cases are not run. The streamed message is evaluated only on
    // failure, so `error()` is not called on a successful result.
    ASSERT_TRUE(event) << c.text << ": " << event.error().message();
    EXPECT_EQ(*event, c.event) << c.text << "\nread: " << xjson::debug_text(*event);
  }
}

// An unlisted `type` is accepted before its other members are looked at: a text `output_index` or
// a sequence number of -1 does no harm here, though the former would fail a listed kind. Matching
// is case-sensitive, so `Response.Created` is unlisted, and so is an empty type.
TEST(HuggingFaceStreamEvent, UnlistedTypesPassOverAsUnknownWhateverElseTheyHold) {
  const std::string_view cases[] = {
      R"({"type":"response.output_text.done","item_id":"x","output_index":0,"content_index":0,"text":"Hi"})",
      R"({"type":"response.content_part.added","part":{"type":"output_text"},"output_index":"not a number"})",
      R"({"type":"Response.Created","response":{"id":"r"}})",
      R"({"type":"","sequence_number":-1})",
  };
  for (std::string_view text : cases) {
    auto event = xjson::from_str<ResponseStream>(text);
    ASSERT_TRUE(event) << text << ": " << event.error().message();
    EXPECT_TRUE(std::holds_alternative<Unknown>(*event)) << text << "\nread: " << xjson::debug_text(*event);
  }
}

// One rejected input and the full error message, compared character for character, so a change to
// wording, quoting or position shows up here.
struct Failure {
  std::string text;
  std::string error;
};

// Columns count from 1 and point at the last character read. In `{"sequence_number":1}` the
// missing `type` is known only at the closing brace, column 21; in `{"type":3}` the wrong value
// ends at column 9. Errors inside a selected kind carry no position. A repeated `type` is reported
// as a duplicate even when the second value is unlisted. The integer 9223372036854775808 is one
// above the i64 maximum. The variant lists for added and done items differ in order: `reasoning`
// stands second in one and last in the other.
TEST(HuggingFaceStreamEvent, ADecodingFailureFailsTheWholeEvent) {
  const Failure cases[] = {
      // About the event itself: the position in the data is given.
      {R"({"sequence_number":1})", "missing field `type` at line 1 column 21"},
      {R"({"type":3})", "invalid type: integer `3`, expected variant identifier at line 1 column 9"},
      {R"({"type":null})", "invalid type: null, expected variant identifier at line 1 column 12"},
      {R"({"type":"response.failed","type":"response.failed"})", "duplicate field `type` at line 1 column 50"},
      {R"({"type":"response.incomplete","type":"x"})", "duplicate field `type` at line 1 column 40"},
      {R"(["response.failed"])",
       "invalid type: sequence, expected internally tagged enum ResponseStream at line 1 column 19"},
      {R"("response.failed")",
       "invalid type: string \"response.failed\", expected internally tagged enum ResponseStream at line 1 column 17"},
      // Inside the selected kind.
      {R"({"type":"response.created"})", "missing field `response`"},
      {R"({"type":"error","message":"overloaded","message":"twice"})", "duplicate field `message`"},
      {R"({"type":"response.created","response":{"id":"r","created_at":1}})", "missing field `model`"},
      {R"({"type":"response.created","response":{"id":"r","model":"m","created_at":"1"}})",
       "invalid type: string \"1\", expected i64"},
      {R"({"type":"response.completed","sequence_number":1})", "missing field `response`"},
      {R"({"type":"response.completed","response":{"id":"r","model":"m","created_at":1}})", "missing field `output`"},
      {R"({"type":"response.completed","response":{"id":"r","model":"m","created_at":1,
          "output":[{"type":"message","id":"a","content":[{"type":"refusal","refusal":"no"}]}]}})",
       "unknown variant `refusal`, expected `output_text`"},
      {R"({"type":"response.output_text.delta","item_id":"x","output_index":0,"content_index":0})",
       "missing field `delta`"},
      {R"({"type":"response.output_text.delta","output_index":0,"content_index":0,"delta":"d"})",
       "missing field `item_id`"},
      {R"({"type":"response.output_text.delta","item_id":"x","output_index":0,"content_index":0,"delta":"a","delta":"b"})",
       "duplicate field `delta`"},
      {R"({"type":"response.output_text.delta","item_id":"x","output_index":9223372036854775808,"content_index":0,"delta":"d"})",
       "invalid value: integer `9223372036854775808`, expected i64"},
      {R"({"type":"response.reasoning_text.delta","item_id":"x","output_index":"0","content_index":0,"delta":"d"})",
       "invalid type: string \"0\", expected i64"},
      {R"({"type":"response.reasoning_text.done","item_id":"x","output_index":0,"content_index":0,"delta":"d"})",
       "missing field `text`"},
      {R"({"type":"response.in_progress","sequence_number":1.5})", "invalid type: floating point `1.5`, expected i64"},
      {R"({"type":"response.failed","sequence_number":"1"})", "invalid type: string \"1\", expected i64"},
      {R"({"type":"response.output_item.added","item":{"type":"message","id":"m"}})", "missing field `output_index`"},
      {R"({"type":"response.output_item.added","output_index":0})", "missing field `item`"},
      {R"({"type":"response.output_item.added","output_index":0,"item":{"type":"web_search_call","id":"w"}})",
       "unknown variant `web_search_call`, expected one of `message`, `reasoning`, `mcp_list_tools`, `mcp_call`, "
       "`function_call`"},
      {R"({"type":"response.output_item.done","output_index":0,"item":{"type":"web_search_call","id":"w"}})",
       "unknown variant `web_search_call`, expected one of `message`, `mcp_list_tools`, `mcp_call`, `function_call`, "
       "`reasoning`"},
      {R"({"type":"response.output_item.done","output_index":0,"item":{"id":"m"}})", "missing field `type`"},
      {R"({"type":"response.output_item.done","output_index":0,"item":"message"})",
       "invalid type: string \"message\", expected internally tagged enum OutputItemDone"},
      {R"({"type":"response.output_item.added","output_index":0,"item":{"type":"mcp_call","id":"mc","name":"n","arguments":"{}"}})",
       "missing field `server_label`"},
      {R"({"type":"response.output_item.done","output_index":0,"item":{"type":"function_call","id":"f","name":"n","arguments":"{}"}})",
       "missing field `call_id`"},
      // Not one JSON value.
      {R"({"type":"response.failed")", "EOF while parsing an object at line 1 column 25"},
      {R"({"type":"response.failed"} x)", "trailing characters at line 1 column 28"},
  };
  for (const auto& c : cases) {
    auto event = xjson::from_str<ResponseStream>(c.text);
    // `error()` below may be read only when decoding failed, so an unexpected success stops the
    // test here and prints the event that was read.
    ASSERT_FALSE(event) << c.text << "\nread: " << xjson::debug_text(*event);
    EXPECT_EQ(event.error().message(), c.error) << c.text;
  }
}

// Counterpart of the `trailing characters` failure: a space, carriage return and newline after the
// closing brace are accepted, while an `x` in that place is an error.
TEST(HuggingFaceStreamEvent, TrailingWhitespaceAfterTheEventIsAllowed) {
  auto event = xjson::from_str<ResponseStream>("{\"type\":\"response.failed\"} \r\n");
  ASSERT_TRUE(event) << event.error().message();
  EXPECT_EQ(*event, ResponseStream(ResponseFailed{}));
}

// Fixes the printed form: empty optionals appear as `None`, filled ones as `Some(...)`, strings
// are quoted and escaped, and raw JSON is printed as JSON. A kind without members prints as its
// bare name. Items print under a shorter name than their C++ type, so `DoneMcpListTools` reads
// `McpListTools`.
TEST(HuggingFaceStreamEvent, DebugTextNamesTheKindAndItsMembers) {
  const std::pair<ResponseStream, std::string_view> cases[] = {
      {Unknown{}, "Unknown"},
      {ResponseInProgress{}, "ResponseInProgress { sequence_number: None }"},
      {ResponseFailed{3}, "ResponseFailed { sequence_number: Some(3) }"},
      {ResponseOutputTextDelta{s("x"), 0, 1, s("say \"hi\"\n"), 2},
       R"(ResponseOutputTextDelta { item_id: "x", output_index: 0, content_index: 1, delta: "say \"hi\"\n", sequence_number: Some(2) })"},
      {ResponseCreated{{s("r"), {}, 5, s("queued"), s("m")}},
       R"(ResponseCreated { response: ResponseCreatedPayload { id: "r", object: None, created_at: 5, status: Some("queued"), model: "m" } })"},
      {ResponseOutputItemDone{0, DoneMcpListTools{s("ml"), s("srv"), std::vector{json(R"({"name":"t"})")}}, {}},
       R"(ResponseOutputItemDone { output_index: 0, item: McpListTools { id: "ml", server_label: "srv", tools: Some([{"name":"t"}]) }, sequence_number: None })"},
      {ResponseOutputItemAdded{1, ItemFunctionCall{s("f"), s("c"), s("n"), s("{}"), {}}, 4},
       R"(ResponseOutputItemAdded { output_index: 1, item: FunctionCall { id: "f", call_id: "c", name: "n", arguments: "{}", output: None }, sequence_number: Some(4) })"},
  };
  for (const auto& [event, text] : cases) EXPECT_EQ(xjson::debug_text(event), text);
}

// A recorded reply fed in uneven chunks through the shared framing: every event decodes to its
// kind, unlisted types pass as Unknown, and one broken event fails alone.
TEST(HuggingFaceStreamEvent, ARecordedStreamDecodesEventByEvent) {
  // Only the first frame has an `event:` line; the others decode without one, since the kind comes
  // from `type` in the data. The second text delta lacks `delta` and is the broken event. The
  // closing `[DONE]` frame adds no entry, so nine frames give eight results.
  const std::string body =
      "event: response.created\n"
      "data: {\"type\":\"response.created\",\"sequence_number\":0,\"response\":{\"id\":\"resp_1\",\"object\":\"response\","
      "\"created_at\":1,\"status\":\"in_progress\",\"model\":\"m\",\"output\":[]}}\n\n"
      "data: {\"type\":\"response.in_progress\",\"sequence_number\":1}\n\n"
      "data: {\"type\":\"response.output_item.added\",\"output_index\":0,\"item\":{\"type\":\"message\",\"id\":\"msg_1\","
      "\"role\":\"assistant\",\"content\":[]},\"sequence_number\":2}\n\n"
      "data: {\"type\":\"response.content_part.added\",\"part\":{\"type\":\"output_text\",\"text\":\"\"}}\n\n"
      "data: {\"type\":\"response.output_text.delta\",\"item_id\":\"msg_1\",\"output_index\":0,\"content_index\":0,"
      "\"delta\":\"Hi\",\"sequence_number\":3}\n\n"
      "data: {\"type\":\"response.output_text.delta\",\"item_id\":\"msg_1\",\"output_index\":0,\"content_index\":0}\n\n"
      "data: {\"type\":\"response.output_text.done\",\"item_id\":\"msg_1\",\"text\":\"Hi\"}\n\n"
      "data: {\"type\":\"response.completed\",\"sequence_number\":5,\"response\":{\"id\":\"resp_1\",\"model\":\"m\","
      "\"created_at\":1,\"status\":\"completed\",\"output\":[{\"type\":\"message\",\"id\":\"msg_1\",\"role\":\"assistant\","
      "\"content\":[{\"type\":\"output_text\",\"text\":\"Hi\"}]}]}}\n\n"
      "data: [DONE]\n\n";
  xresponse::SseEventStream<ResponseStream> stream;
  std::vector<std::string> seen;
  // Takes results until the stream has none ready. It runs after each chunk and again after
  // `finish()`, and records successes and failures in one list so that their relative order is
  // checked too.
  auto drain = [&] {
    for (auto item = stream.next(); item.is_ready(); item = stream.next()) {
      if (item.value()) {
        std::string text = xjson::debug_text(*item.value());
        // `ResponseCreated { response: ...` is cut at the first space. `Unknown` has no space, so
        // `find` returns `npos` and `substr` keeps the whole text.
        seen.push_back(text.substr(0, text.find(' ')));  // the kind's name
      } else {
        seen.push_back(item.value().error().message());
      }
    }
  };
  // Chunk borders ignore line and frame borders, so the stream has to hold partial input between
  // feeds. The first 37 bytes cover the 24-byte `event:` line and end just after `{"type"` in the
  // data line. `substr` shortens the last chunk to what is left.
  for (std::size_t at = 0; at < body.size(); at += 37) {
    stream.feed(std::string_view(body).substr(at, 37));
    drain();
  }
  stream.finish();
  drain();
  // The sixth entry is the stream's own general message, not the decoder's `missing field` text,
  // and the two entries after it show that decoding goes on past a broken event.
  const std::vector<std::string> expected = {
      "ResponseCreated", "ResponseInProgress",      "ResponseOutputItemAdded",
      "Unknown",         "ResponseOutputTextDelta", "Unexpected error: Invalid response format",
      "Unknown",         "ResponseCompleted",
  };
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace ai::provider::hugging_face::responses_api
