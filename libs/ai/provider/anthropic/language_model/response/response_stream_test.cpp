/*
 * Checks the reader from the bytes of a body to the items it yields. read_body feeds a body to the
 * decoder and describe turns each item into a string, so a whole reply compares as a list of
 * strings; read_closed first adds the closing event. The tests go from a full transcript cut at
 * several sizes, through a table of single events, to the line format and the log. The last one
 * installs a log sink and has to remove it again.
 */
#include "ai/provider/anthropic/language_model/response/response_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/test_support/decode.h"
#include "ai/test_support/log_lines.h"
#include "xlog/log/log.h"

namespace ai::provider::anthropic::response {
namespace {

// An item as "text:" or "error:" followed by what it carries.
std::string describe(const Item& item) {
  if (!item) return "error:" + item.error().message();
  // Checked on each item that is not an error, since the reader passes no message id. A failure
  // here is reported without stopping the test.
  EXPECT_FALSE(item->provider_message_id);
  if (!item->content || !item->content->as_text()) return "<not text>";
  return "text:" + item->content->as_text()->text.str();
}

// The items of a body fed in chunks of `size` bytes (0: whole), then ended.
std::vector<std::string> read_body(const std::string& body, std::size_t size = 0) {
  // The items must not depend on `size`, so one expected list serves for every way of cutting a
  // body.
  return test::decode_in_pieces<AnthropicResponseStream>(body, size, describe);
}
// The same for a body that the reply's closing event follows.
std::vector<std::string> read_closed(const std::string& body) {
  // The leading line break ends a last line that the body leaves open, so that the closing event
  // starts on its own line. Without that event the list would end with one more error, for a reply
  // that is not whole.
  return read_body(body + "\ndata: {\"type\":\"message_stop\"}\n");
}

// The blank line ends the event as the service sends it. The reader goes by the "type" inside the
// JSON, so the "event:" line may be missing, as it is in the table below.
std::string event(std::string_view type, std::string_view json) {
  return "event: " + std::string(type) + "\ndata: " + std::string(json) + "\n\n";
}

// The same text for each cause of rejection; the cause itself goes to the log, which the last test
// looks at.
const std::string kInvalid = "error:Unexpected error: Invalid response format";

// A reply with thinking, a server web search, citations, a tool call and usage, as the service
// streams it.
const std::string kTranscript =
    event(
        "message_start",
        R"({"type":"message_start","message":{"id":"msg_01","type":"message","role":"assistant","model":"claude-sonnet-4-5","content":[],"stop_reason":null,"stop_sequence":null,"usage":{"input_tokens":25,"cache_creation_input_tokens":0,"cache_read_input_tokens":0,"output_tokens":1,"service_tier":"standard"}}})") +
    event(
        "content_block_start",
        R"({"type":"content_block_start","index":0,"content_block":{"type":"thinking","thinking":"","signature":""}})") +
    event("ping", R"({"type": "ping"})") +
    event("content_block_delta",
          R"({"type":"content_block_delta","index":0,"delta":{"type":"thinking_delta","thinking":"Let me search."}})") +
    event("content_block_delta",
          R"({"type":"content_block_delta","index":0,"delta":{"type":"signature_delta","signature":"EqQBCgIYAhIM"}})") +
    event("content_block_stop", R"({"type":"content_block_stop","index":0})") +
    event(
        "content_block_start",
        R"({"type":"content_block_start","index":1,"content_block":{"type":"server_tool_use","id":"srvtoolu_1","name":"web_search","input":{}}})") +
    event(
        "content_block_delta",
        R"({"type":"content_block_delta","index":1,"delta":{"type":"input_json_delta","partial_json":"{\"query\": \"cats\"}"}})") +
    event("content_block_stop", R"({"type":"content_block_stop","index":1})") +
    event("content_block_start",
          R"({"type":"content_block_start","index":2,"content_block":{"type":"text","text":"","citations":[]}})") +
    event(
        "content_block_delta",
        R"({"type":"content_block_delta","index":2,"delta":{"type":"citations_delta","citation":{"type":"web_search_result_location","cited_text":"Cats sleep.","url":"https://cats.test","title":"Cats","encrypted_index":"Eo8B"}}})") +
    event("content_block_delta",
          R"({"type":"content_block_delta","index":2,"delta":{"type":"text_delta","text":"Cats sleep "}})") +
    event(
        "content_block_delta",
        R"({"type":"content_block_delta","index":2,"delta":{"type":"citations_delta","citation":{"type":"char_location","cited_text":"a lot","document_index":0,"document_title":null,"start_char_index":0,"end_char_index":5}}})") +
    event(
        "content_block_delta",
        R"({"type":"content_block_delta","index":2,"delta":{"type":"citations_delta","citation":{"type":"page_location","cited_text":"p","document_index":1,"document_title":"Book","start_page_number":2,"end_page_number":3}}})") +
    event("content_block_delta",
          R"({"type":"content_block_delta","index":2,"delta":{"text":"a lot \u00e0 midi.","type":"text_delta"}})") +
    event("content_block_stop", R"({"type":"content_block_stop","index":2})") +
    event(
        "content_block_start",
        R"({"type":"content_block_start","index":3,"content_block":{"type":"tool_use","id":"toolu_1","name":"get_weather","input":{}}})") +
    event("content_block_delta",
          R"({"type":"content_block_delta","index":3,"delta":{"type":"input_json_delta","partial_json":""}})") +
    event("content_block_stop", R"({"type":"content_block_stop","index":3})") +
    event(
        "message_delta",
        R"({"type":"message_delta","delta":{"stop_reason":"tool_use","stop_sequence":null,"container":{"id":"c_1","expires_at":"2026-01-01T00:00:00Z","skills":[{"type":"anthropic","skill_id":"pdf","version":null}]},"context_management":{"applied_edits":[{"type":"clear_tool_uses_20250919","cleared_tool_uses":2,"cleared_input_tokens":900},{"type":"compact_20260112"}]}},"usage":{"output_tokens":89,"iterations":[{"type":"message","input_tokens":25,"output_tokens":89}]}})") +
    event("message_stop", R"({"type":"message_stop"})") + "data: [DONE]\n\n";

// The four items are the message's start, whose content list is empty, the empty opening of block
// 2 and its two text deltas. Thinking, the tools, the three citations, the usage and the final
// [DONE] add nothing, not even an error, so this also shows that each of those events reads.
TEST(AnthropicStream, AReplyWithEveryBlockKindYieldsOnlyItsText) {
  const std::vector<std::string> expected = {"text:", "text:", "text:Cats sleep ", "text:a lot \xc3\xa0 midi."};
  // 0 feeds the body whole and 1 cuts inside every line, tag and escape; the other sizes move the
  // cuts to different places. The size is printed to show which way of cutting failed.
  for (std::size_t size : {0, 1, 2, 3, 7, 64, 511}) EXPECT_EQ(read_body(kTranscript, size), expected) << size;
}

// Each payload is read as the only event before the closing one. A rejected payload must give
// exactly one error, which also shows that the closing event after it was still read.
TEST(AnthropicStream, EachEventYieldsItsTextNothingOrAnError) {
  struct Case {
    std::string payload;
    // An empty list means that the event reads and yields nothing. That is not the same as
    // {"text:"}, which is an item with empty text.
    std::vector<std::string> items;
  };
  // Many rows come in pairs, one on each side of a rule. A tool_use block reads with a null input
  // but not without one, and a document_index of 4294967295 is accepted where 4294967296 is not. A
  // compaction without a string is fine in a starting block but fails inside a message, where it
  // takes the text "a" before it down too. When a rule changes, change both rows. Members may come
  // in any order, so one row puts "type" last.
  const Case cases[] = {
      // Events that carry no text.
      {R"({"type":"ping","extra":[1,{"a":null}]})", {}},
      {R"({"type":"message_stop"})", {}},
      {R"({"type":"message_delta","delta":{"stop_reason":"end_turn"},"usage":{}})", {}},
      {R"({"type":"content_block_start","index":0,"content_block":{"type":"tool_use","id":"t","name":"n","input":null}})",
       {}},
      {R"({"type":"content_block_start","index":0,"content_block":{"type":"server_tool_use","id":"t","name":"web_fetch"}})",
       {}},
      {R"({"type":"content_block_start","index":0,"content_block":{"type":"compaction","content":null}})", {}},
      {R"({"type":"content_block_start","index":0,"content_block":{"type":"redacted_thinking","data":"x"}})", {}},
      {R"({"type":"content_block_delta","index":0,"delta":{"type":"compaction_delta"}})", {}},
      {R"({"type":"content_block_delta","index":0,"delta":{"type":"citations_delta","citation":{"type":"page_location","cited_text":"c","document_index":4294967295,"start_page_number":1,"end_page_number":1}}})",
       {}},
      // Text, also from a message that starts with it and from a delta given as an array.
      {R"({"type":"message_start","message":{"type":"message","content":[]}})", {"text:"}},
      {R"({"type":"message_start","message":{"type":"message","content":[{"type":"text","text":"a"},{"type":"compaction","content":"c"},{"type":"text","text":"b"}]}})",
       {"text:ab"}},
      {R"({"content_block":{"text":"opening","citations":[{"x":1}],"type":"text"},"index":0,"type":"content_block_start"})",
       {"text:opening"}},
      {R"({"type":"content_block_delta","index":0,"delta":["text_delta","from an array"]})", {"text:from an array"}},
      {R"({"type":"error","error":{"type":"overloaded_error","message":"Overloaded"},"request_id":"req_1"})",
       {"error:Overloaded"}},
      // Shapes that break an event reject it whole.
      {R"({"index":0})", {kInvalid}},
      {R"({"type":"message_sent"})", {kInvalid}},
      {R"({"type":"ping","type":"ping"})", {kInvalid}},
      {R"({"type":"ping"} {"type":"ping"})", {kInvalid}},
      {R"({"type":"message_delta","delta":{"stop_reason":"finished"},"usage":{}})", {kInvalid}},
      {R"({"type":"message_start","message":{"type":"message","content":[{"type":"text","text":"a"},{"type":"compaction"}]}})",
       {kInvalid}},
      {R"({"type":"content_block_start","index":0,"content_block":{"type":"text","text":null}})", {kInvalid}},
      {R"({"type":"content_block_start","index":0,"content_block":{"type":"text","text":"a","text":"a"}})", {kInvalid}},
      {R"({"type":"content_block_start","index":0,"content_block":{"type":"tool_use","id":"t","name":"n"}})",
       {kInvalid}},
      {R"({"type":"content_block_start","index":0,"content_block":{"type":"mcp_tool_use","id":"t","name":"n","input":{}}})",
       {kInvalid}},
      {R"({"type":"content_block_start","index":0,"content_block":{"type":"server_tool_use","id":"t","name":"browse"}})",
       {kInvalid}},
      {R"({"type":"content_block_start","index":0,"content_block":{"type":"image"}})", {kInvalid}},
      {R"({"type":"content_block_delta","index":0,"delta":["text_delta"]})", {kInvalid}},
      {R"({"type":"content_block_delta","index":0,"delta":[]})", {kInvalid}},
      {R"({"type":"content_block_delta","index":-1,"delta":{"type":"text_delta","text":"x"}})", {kInvalid}},
      {R"({"type":"content_block_delta","index":0,"delta":{"type":"citations_delta","citation":{"type":"web_search_result_location","cited_text":"c","url":"u","title":null,"encrypted_index":"e"}}})",
       {kInvalid}},
      {R"({"type":"content_block_delta","index":0,"delta":{"type":"citations_delta","citation":{"type":"char_location","cited_text":"c","document_index":4294967296,"start_char_index":0,"end_char_index":1}}})",
       {kInvalid}},
      {R"({"type":"content_block_delta","index":0,"delta":{"type":"citations_delta","citation":{"type":"char_location","cited_text":"c","document_index":1.5,"start_char_index":0,"end_char_index":1}}})",
       {kInvalid}},
      {R"({"type":"content_block_delta","index":0,"delta":"text_delta"})", {kInvalid}},
  };
  // A single "data:" line is enough for an event; no blank line is needed. The message_stop row
  // sends that event twice, and the second one yields nothing either.
  for (const auto& c : cases) EXPECT_EQ(read_closed("data: " + c.payload + "\n"), c.items) << c.payload;
}

// An error item stands for one bad line, and the lines after it must still give their items.
TEST(AnthropicStream, OnlyDataLinesCarryEventsAndErrorsDoNotEndTheStream) {
  // Used several times below, so that each "text:t" in a result marks a place the reader got to.
  const std::string text = R"({"type":"content_block_delta","index":0,"delta":{"type":"text_delta","text":"t"}})";
  // The comment, the event and id lines, the blank line, [DONE] and the empty "data:" give
  // nothing. Then come a text line ended by \r\n, an unknown type and a text line without a line
  // break, which read_closed supplies: three items. The first of them also shows that [DONE] does
  // not end the stream.
  EXPECT_EQ(read_closed(": comment\nevent: ping\n\nid: 3\ndata: [DONE]\ndata:\ndata: " + text +
                        "\r\ndata: {\"type\":\"x\"}\n" + "data: " + text),
            (std::vector<std::string>{"text:t", kInvalid, "text:t"}));
  // The bytes ff fe are not UTF-8, so the line fails before any JSON is read and the error lacks
  // the "Invalid response format" part. The next line reads as usual.
  EXPECT_EQ(read_closed("data: \xff\xfe\ndata: " + text + "\n"),
            (std::vector<std::string>{"error:Unexpected error", "text:t"}));
}

// The consumer sees only the general error text, so the log is where the reason and the payload
// can be found.
TEST(AnthropicStream, ARejectedEventIsLoggedWithItsPayload) {
  // The test keeps its own pointer to the sink, so the lines can still be read after it is
  // uninstalled.
  auto sink = std::make_shared<test::LogLines>();
  xlog::install_for_test(sink);
  // The line break is in an ordinary literal of its own, because \n inside the raw string would be
  // a backslash and an n. The list returned is complete, so all decoding is over before the sink
  // is removed.
  auto items = read_closed(R"(data: {"type":"message_delta","delta":{"stop_reason":"finished"},"usage":{}})"
                           "\n");
  // Done before the checks, so that nothing they do is logged to this sink.
  xlog::uninstall_for_test();
  EXPECT_EQ(items, std::vector<std::string>{kInvalid});
  // Set only if one and the same line has all three parts: the general text, the reason and the
  // start of the payload. The payload is logged as a quoted string, so the raw literal looks for
  // its quotes with backslashes before them.
  bool logged = false;
  for (const auto& line : sink->lines)
    logged = logged || (line.find("Invalid response format, error=") != std::string::npos &&
                        line.find("unknown variant `finished`") != std::string::npos &&
                        line.find(R"(string="{\"type\":\"message_delta\")") != std::string::npos);
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace ai::provider::anthropic::response
