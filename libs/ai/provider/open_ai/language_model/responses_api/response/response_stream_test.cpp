/*
 * Checks the Responses stream reader by feeding it reply bodies and comparing the items it gives,
 * each turned into a short string, with an expected list. Most tests build a body from framed
 * events and run it through a ResponseStreamDecoder in chunks of a chosen size, so that line and
 * escape boundaries fall in awkward places. A body that is not itself about how a reply ends gets
 * a completed event appended, because the decoder otherwise adds an early-end error item. One test
 * skips the decoder and compares read_event with read_event_whole event by event, and the last one
 * captures log lines through a sink installed for the whole process.
 */
#include "ai/provider/open_ai/language_model/responses_api/response/response_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/test_support/log_lines.h"
#include "xlog/log/log.h"

namespace ai::provider::open_ai::responses_api {
namespace {

// An item as "id:", "text:", "image:" or "error:" followed by what it carries.
std::string describe(const Item& item) {
  // The error case has to come first: the lines after it read the item's value, which an error
  // item does not have.
  if (!item) return "error:" + item.error().message();
  // Returning here would hide any content that came with the id, so the expectation checks for it
  // first.
  if (item->provider_message_id) {
    EXPECT_FALSE(item->content) << "the id comes on an item of its own";
    return "id:" + item->provider_message_id->str();
  }
  // An item with neither id nor content gets a visible marker, so it shows up as a mismatch in the
  // expected list.
  if (!item->content) return "<empty>";
  if (const auto* text = item->content->as_text()) return "text:" + text->text.str();
  const auto& parts = *item->content->as_parts();
  // EXPECT_EQ does not stop the function, so the reads that follow still run after a wrong count.
  // With no parts, at(0) throws, and with a part of another kind std::get throws; either way the
  // test fails instead of returning a misleading string.
  EXPECT_EQ(parts.size(), 1u);
  return "image:" + std::get<xcontent::Part::Base64File>(parts.at(0).kind).base64.str();
}

// The items of a body fed in chunks of `size` bytes (0: whole), then ended.
std::vector<std::string> read_body(const std::string& body, std::size_t size = 0) {
  // One decoder lives for the whole body, since a line cut by a chunk boundary is completed by a
  // later feed.
  ResponseStreamDecoder decoder;
  std::vector<std::string> items;
  auto drain = [&] {
    // The loop stops on pending as well as on end, so the same lambda serves between chunks, where
    // more input may come, and after finish().
    for (auto item = decoder.next(); item.is_ready(); item = decoder.next()) items.push_back(describe(item.value()));
  };
  // A step of 0 would never advance the loop below. One more than the body's length makes a single
  // pass: a 10-byte body gives size 11, substr clips the chunk to 10 bytes, and the next position,
  // 11, ends the loop.
  if (size == 0) size = body.size() + 1;
  for (std::size_t at = 0; at < body.size(); at += size) {
    std::string chunk = body.substr(at, size);  // a fresh buffer per chunk, as the client's read buffer
    decoder.feed(chunk);
    // Draining happens while the chunk is still alive. The buffer is destroyed at the end of each
    // pass, so whatever the decoder carries into the next one, such as half a line, must be its
    // own copy.
    drain();
  }
  // A last line without a line feed, and the error item for a reply that ended early, can only
  // come out once the decoder knows there is no more input, hence the second drain.
  decoder.finish();
  drain();
  // Asked twice because the end must be stable: a further call to next() may not repeat an item or
  // go back to pending.
  EXPECT_TRUE(decoder.next().is_end());
  EXPECT_TRUE(decoder.next().is_end());
  return items;
}

// One event as the service frames it: its data line and an empty line.
std::string event_line(std::string_view event) { return "data: " + std::string(event) + "\n\n"; }

// The items of a body that the reply's completed event follows.
std::vector<std::string> read_closed(const std::string& body, std::size_t size = 0) {
  // The added line feed ends a body whose last line has none; otherwise the completed event would
  // be glued onto that line. The completed event yields no item itself, so the result lists only
  // what the body gave.
  return read_body(
      body + "\n" + event_line(R"({"type":"response.completed","sequence_number":99,"response":{"id":"r"}})"), size);
}

// Tests derive variants by searching this text for "in_progress", "error":null and
// "incomplete_details":null and replacing exactly 11, 12 and 25 characters. Keep those spellings,
// without blanks, when editing it: if the search finds nothing, replace gets npos as its position
// and throws std::out_of_range.
const std::string kResponse =
    R"({"id":"resp_1","object":"response","created_at":1741290958,"status":"in_progress","error":null,)"
    R"("incomplete_details":null,"instructions":null,"max_output_tokens":null,"model":"gpt-4o-2024-08-06","output":[],)"
    R"("parallel_tool_calls":true,"previous_response_id":null,"reasoning":{"effort":null,"summary":null},"store":true,)"
    R"("temperature":1.0,"text":{"format":{"type":"text"}},"tool_choice":"auto","tools":[],"top_p":1.0,)"
    R"("truncation":"disabled","usage":null,"user":null,"metadata":{}})";

// The text is pasted between the JSON quotes as it is, so the caller must pass it already escaped
// for JSON; a bare quote or backslash would break the event.
std::string delta(std::string_view text, int sequence) {
  return event_line(
      R"({"type":"response.output_text.delta","item_id":"msg_1","output_index":0,"content_index":0,"delta":")" +
      std::string(text) + R"(","logprobs":[],"sequence_number":)" + std::to_string(sequence) + "}");
}

TEST(ResponsesStreamReader, PassesOnTheIdTheTextIncrementsAndNothingElse) {
  // A whole reply in the service's order. The "done" events repeat text the increments already
  // carried, so passing them on would show "Hello wörld" more than once. In the third delta the
  // doubled backslash leaves a JSON escape in the body, which the reader has to decode; the raw
  // literals need only one.
  const std::string body =
      std::string("event: response.created\n") +
      event_line(R"({"type":"response.created","sequence_number":0,"response":)" + kResponse + "}") +
      "event: response.in_progress\n" +
      event_line(R"({"type":"response.in_progress","sequence_number":1,"response":)" + kResponse + "}") +
      event_line(
          R"({"type":"response.output_item.added","output_index":0,"sequence_number":2,"item":{"id":"msg_1","type":"message","status":"in_progress","content":[],"role":"assistant"}})") +
      event_line(
          R"({"type":"response.content_part.added","item_id":"msg_1","output_index":0,"content_index":0,"part":{"type":"output_text","annotations":[],"logprobs":[],"text":""},"sequence_number":3})") +
      delta("Hel", 4) + delta("lo", 5) + delta(" w\\u00f6rld", 6) +
      event_line(
          R"({"type":"response.output_text.done","item_id":"msg_1","output_index":0,"content_index":0,"text":"Hello w\u00f6rld","logprobs":[],"sequence_number":7})") +
      event_line(
          R"({"type":"response.content_part.done","item_id":"msg_1","output_index":0,"content_index":0,"part":{"type":"output_text","annotations":[],"logprobs":[],"text":"Hello w\u00f6rld"},"sequence_number":8})") +
      event_line(
          R"({"type":"response.output_item.done","output_index":0,"sequence_number":9,"item":{"id":"msg_1","type":"message","status":"completed","content":[{"type":"output_text","annotations":[],"logprobs":[],"text":"Hello w\u00f6rld"}],"role":"assistant"}})") +
      event_line(R"({"type":"response.completed","sequence_number":10,"response":)" +
                 std::string(kResponse).replace(kResponse.find("in_progress"), 11, "completed") + "}") +
      "data: [DONE]\n\n";
  const std::vector<std::string> expected = {"id:resp_1", "text:", "text:Hel", "text:lo", "text: w\xc3\xb6rld"};
  EXPECT_EQ(read_body(body), expected);
  for (std::size_t size : {1, 2, 3, 5, 7, 64, 333}) EXPECT_EQ(read_body(body, size), expected) << "chunks of " << size;
}

TEST(ResponsesStreamReader, GeneratedImagesRefusalsAndFailuresReachTheUser) {
  // Three of these events must give nothing: the partial image, the image call that failed without
  // a result, and the "done" event that repeats the refusal. The first "error" event already makes
  // the reply whole, yet the events after it are still read and still give items.
  const std::string body =
      event_line(
          R"({"type":"response.image_generation_call.partial_image","item_id":"ig_1","output_index":0,"partial_image_index":0,"partial_image_b64":"cGFydA==","sequence_number":3,"background":"opaque","output_format":"png","quality":"low","size":"1024x1024"})") +
      event_line(
          R"({"type":"response.output_item.done","output_index":0,"sequence_number":4,"item":{"id":"ig_1","type":"image_generation_call","status":"completed","background":"opaque","output_format":"png","quality":"high","result":"iVBORw0KGgo=","revised_prompt":"A cat","size":"1024x1024"}})") +
      event_line(
          R"({"type":"response.output_item.done","output_index":1,"sequence_number":5,"item":{"id":"ig_2","type":"image_generation_call","status":"failed"}})") +
      event_line(
          R"({"type":"response.content_part.added","item_id":"msg_2","output_index":2,"content_index":0,"part":{"type":"refusal","refusal":""},"sequence_number":6})") +
      event_line(
          R"({"type":"response.refusal.delta","item_id":"msg_2","output_index":2,"content_index":0,"delta":"I can't help with that.","sequence_number":7})") +
      event_line(
          R"({"type":"response.refusal.done","item_id":"msg_2","output_index":2,"content_index":0,"refusal":"I can't help with that.","sequence_number":8})") +
      event_line(
          R"({"type":"error","code":null,"message":"The server had an error while processing your request.","param":null,"sequence_number":9})") +
      event_line(R"({"type":"response.failed","sequence_number":10,"response":)" +
                 std::string(kResponse).replace(
                     kResponse.find(R"("error":null)"), 12,
                     R"("error":{"code":"server_error","message":"The model failed to generate a response."})") +
                 "}") +
      event_line(R"({"type":"response.failed","sequence_number":11,"response":)" + kResponse + "}") +
      event_line(R"({"type":"response.incomplete","sequence_number":12,"response":)" + kResponse + "}") +
      event_line(R"({"type":"response.incomplete","sequence_number":13,"response":)" +
                 std::string(kResponse).replace(kResponse.find(R"("incomplete_details":null)"), 25,
                                                R"("incomplete_details":{"reason":"max_output_tokens"})") +
                 "}") +
      // The refusal delta's text is read whatever else the event holds.
      event_line(R"({"type":"response.refusal.delta","delta":" Sorry."})") +
      // Exhausted credits and rate limits: the error nested under "error".
      event_line(
          R"({"type":"error","sequence_number":14,"error":{"type":"insufficient_quota","code":"insufficient_quota","message":"You exceeded your current quota.","param":null}})") +
      event_line(R"({"type":"response.refusal.delta","item_id":"msg_3"})");
  // Fourteen events give eleven items. A failed response whose error is null falls back to a
  // general message, and an incomplete one without a reason leaves out the parentheses. The last
  // event lacks the "delta" the reader needs, so it is an invalid-format error. No early-end error
  // follows, since the reply was closed.
  EXPECT_EQ(read_body(body, 9), (std::vector<std::string>{
                                    "image:iVBORw0KGgo=",
                                    "text:",
                                    "text:I can't help with that.",
                                    "error:The server had an error while processing your request.",
                                    "error:The model failed to generate a response.",
                                    "error:Unexpected error: the response failed",
                                    "error:The response is incomplete",
                                    "error:The response is incomplete (max_output_tokens)",
                                    "text: Sorry.",
                                    "error:You exceeded your current quota.",
                                    "error:Unexpected error: Invalid response format",
                                }));
}

TEST(ResponsesStreamReader, NewEventKindsAndValuesOnlyFailWhereTheReaderUsesThem) {
  // The events fall into three groups: ones the reader ignores, ones it uses that carry unknown
  // values in members it does not read, and ones broken in a member it does read. For instance the
  // fetch call's object-valued "result" passes silently because the item is no image call, while
  // the image call's "result":5 is an error. The completed event comes third, which shows that
  // closing the reply does not stop the reading.
  const std::string body =
      // Kinds and values the declarations do not know, in events the reader does not use.
      event_line(R"({"type":"response.web_fetch_call.in_progress","item_id":"wf_1","sequence_number":1})") +
      event_line(
          R"({"type":"response.output_item.added","output_index":0,"sequence_number":2,"item":{"type":"web_fetch_call","id":"wf_1"}})") +
      event_line(R"({"type":"response.completed","sequence_number":3,"response":{"id":"r"}})") +
      // The same in members the reader does not use of events it does use.
      event_line(R"({"type":"response.created","sequence_number":0,"response":)" +
                 std::string(kResponse).replace(kResponse.find("in_progress"), 11, "cancelling") + "}") +
      event_line(
          R"({"type":"response.output_item.done","output_index":0,"sequence_number":4,"item":{"type":"web_fetch_call","id":"wf_1","result":{"pages":2}}})") +
      event_line(
          R"({"type":"response.output_item.done","output_index":0,"sequence_number":5,"item":{"type":"image_generation_call","id":"ig","status":"partial","result":"QUJD","size":"2048x2048"}})") +
      event_line(
          R"({"type":"response.content_part.added","item_id":"msg_1","output_index":0,"content_index":0,"part":{"type":"output_text","text":"A","annotations":[{"type":"page_citation"}]}})") +
      event_line(
          R"({"type":"response.content_part.added","item_id":"msg_1","output_index":0,"content_index":1,"part":{"type":"output_audio","audio":"..."},"sequence_number":6})") +
      event_line(
          R"({"type":"response.output_text.delta","item_id":"msg_1","output_index":0,"content_index":0,"delta":"B","obfuscation":"x"})") +
      event_line(R"({"type":"error","message":"overloaded","sequence_number":"seven"})") +
      // Members the reader uses stay strict.
      event_line(
          R"({"type":"response.output_text.delta","item_id":"msg_1","output_index":0,"content_index":0,"delta":7,"sequence_number":8})") +
      event_line(R"({"type":"response.created","sequence_number":0,"response":{"created_at":1}})") +
      event_line(
          R"({"type":"response.output_item.done","output_index":0,"sequence_number":9,"item":{"type":"image_generation_call","id":"ig","status":"completed","result":5}})") +
      event_line(R"({"type":"error","code":"c"})") +
      // And what is no event at all.
      event_line(R"({"sequence_number":1})") + event_line("not json") + "data: [DONE] \n";
  const std::string invalid = "error:Unexpected error: Invalid response format";
  // The seven invalid items are, in order, a numeric delta, a created response without an id, a
  // numeric image result, an error without a message, an event without a type, text that is not
  // JSON, and "[DONE] " with a trailing blank. That blank keeps the line from matching the end
  // marker, so it is read as JSON and fails. The audio part gives nothing, as its kind is not one
  // the reader passes on.
  EXPECT_EQ(read_body(body),
            (std::vector<std::string>{"id:resp_1", "image:QUJD", "text:A", "text:B", "error:overloaded", invalid,
                                      invalid, invalid, invalid, invalid, invalid, invalid}));
}

TEST(ResponsesStreamReader, LineRules) {
  // Every case wraps this same valid event, so a missing or changed "text:x" can only come from
  // the framing around it.
  const std::string event =
      R"({"type":"response.output_text.delta","item_id":"m","output_index":0,"content_index":0,"delta":"x","sequence_number":1})";
  struct Case {
    std::string body;
    std::vector<std::string> items;
  };
  // The field name is matched with its case, so "Data:" is ignored like the comment, event, id and
  // retry lines. The end marker is skipped with or without the space, and the event after it is
  // still read. The byte ff never occurs in UTF-8; it costs only its own line, and the next line
  // gives its text.
  const Case cases[] = {
      {"data:" + event + "\n", {"text:x"}},  // the space after the colon is optional
      {"data: " + event + "\r\n\r\n", {"text:x"}},
      {"data: " + event, {"text:x"}},  // no line feed at the end
      {"Data: " + event + "\n", {}},
      {": keep-alive\nevent: response.output_text.delta\nid: 3\nretry: 10\n\n", {}},
      {"data: [DONE]\ndata:[DONE]\ndata: " + event + "\n", {"text:x"}},
      {"data:  " + event + " \n", {"text:x"}},  // blanks around the JSON
      {"data: {\"type\":\"response.output_text.delta\",\"delta\":\"\xff\"}\ndata: " + event + "\n",
       {"error:Unexpected error", "text:x"}},
      // An empty data field carries no event, with or without the space.
      {"data:\ndata: \ndata: " + event + "\n", {"text:x"}},
  };
  // Several cases yield no item or no closing event, so the completed event added by read_closed
  // keeps the early-end error out of the lists. Chunks of 4 bytes split even the five characters
  // of "data:".
  for (const auto& c : cases) EXPECT_EQ(read_closed(c.body, 4), c.items) << c.body;
}

// The reply is whole with "response.completed", "response.failed", "response.incomplete" or
// "error"; a body that ends before says so after what came, and one that never was an event
// stream gives what it holds.
TEST(ResponsesStreamReader, AReplyThatEndsEarlyOrIsNoStreamSaysSo) {
  // The text increment alone does not close a reply, so cases built on it differ only in what
  // follows.
  const std::string text = delta("Hel", 1);
  struct Case {
    std::string body;
    std::vector<std::string> items;
  };
  // The "[DONE]" marker does not count as an end of the reply: the second case gives the same
  // early-end error as the first. The last two bodies hold no data line at all. A JSON error
  // spread over several lines gives its message, and a web page gives an error with the reply's
  // status, here the decoder's default of 200; neither gets an early-end error on top.
  const Case cases[] = {
      {text, {"text:Hel", "error:Unexpected error: the reply ended before it was complete"}},
      {text + "data: [DONE]\n\n", {"text:Hel", "error:Unexpected error: the reply ended before it was complete"}},
      {text + event_line(R"({"type":"error","code":"server_error","message":"Overloaded"})"),
       {"text:Hel", "error:Overloaded"}},
      {text + event_line(R"({"type":"response.failed","sequence_number":2,"response":{"id":"r","error":null}})"),
       {"text:Hel", "error:Unexpected error: the response failed"}},
      {"{\n  \"error\": {\n    \"message\": \"You exceeded your current quota.\",\n    \"type\": "
       "\"insufficient_quota\"\n  }\n}\n",
       {"error:You exceeded your current quota."}},
      {"<!DOCTYPE html><html><body>Sign in to the network</body></html>",
       {"error:Unexpected error: the reply is not an event stream (200 OK)"}},
  };
  for (const auto& c : cases)
    for (std::size_t size : {0, 3}) EXPECT_EQ(read_body(c.body, size), c.items) << c.body;
}

// Reading an event from the members the reader uses gives what decoding it whole gives, item and
// end alike, for every shape an event may take: in the service's order or not, with members the
// declarations do not know, or broken.
TEST(ResponsesStreamReader, ReadingTheUsedMembersGivesWhatTheWholeDecodingGives) {
  const std::string created = R"({"type":"response.created","sequence_number":0,"response":)" + kResponse + "}";
  // The list mixes the service's member order with a leading sequence number, repeated members,
  // unknown kinds, wrong value types, cut-off text and trailing characters. No expected text
  // stands beside an event: only agreement between the two readers is checked here, and the tests
  // above fix the actual results. When the reader begins to use another event or member, add its
  // good and broken shapes here.
  const std::vector<std::string> events = {
      created,
      std::string(R"({"sequence_number":0,"type":"response.created","response":)") + kResponse + "}",
      R"({"type":"response.created","response":{"id":"r","status":"cancelling"}})",
      R"({"type":"response.created","response":{"created_at":1}})",
      R"({"type":"response.output_text.delta","item_id":"m","output_index":0,"content_index":0,"delta":"a\u00e9\n","logprobs":[],"sequence_number":4})",
      R"({"type":"response.output_text.delta","item_id":"m","delta":"B","obfuscation":"x"})",
      R"({"type":"response.output_text.delta","item_id":"m","delta":7})",
      R"({"type":"response.output_text.delta","item_id":"m","delta":"x","type":"response.output_text.delta"})",
      R"({"type":"response.output_text.delta","item_id":"m","delta":"x","delta":"y"})",
      R"({"type":"response.refusal.delta","item_id":"m","output_index":0,"content_index":0,"delta":"No.","sequence_number":7})",
      R"({"type":"response.refusal.delta","delta":" Sorry."})",
      R"({"type":"response.refusal.delta","item_id":"m"})",
      R"({"type":"response.content_part.added","item_id":"m","output_index":0,"content_index":0,"part":{"type":"output_text","annotations":[],"logprobs":[],"text":""},"sequence_number":3})",
      R"({"type":"response.content_part.added","item_id":"m","part":{"type":"refusal","refusal":"No"}})",
      R"({"type":"response.content_part.added","item_id":"m","part":{"type":"output_audio","audio":"..."}})",
      R"({"type":"response.content_part.added","item_id":"m","part":{"type":"output_text"}})",
      R"({"type":"response.output_item.done","output_index":0,"item":{"id":"ig","type":"image_generation_call","status":"completed","result":"QUJD"}})",
      R"({"type":"response.output_item.done","output_index":0,"item":{"id":"ig","type":"image_generation_call","status":"failed"}})",
      R"({"type":"response.output_item.done","output_index":0,"item":{"type":"image_generation_call","result":5}})",
      R"({"type":"response.output_item.done","output_index":0,"item":{"type":"web_fetch_call","id":"wf"}})",
      R"({"type":"response.output_item.done","output_index":0,"item":{"id":"m","type":"message","status":"completed","content":[],"role":"assistant"}})",
      R"({"type":"response.failed","response":{"id":"r","error":{"code":"server_error","message":"It failed."}}})",
      R"({"type":"response.failed","response":{"id":"r","error":null}})",
      R"({"type":"response.failed","response":{"id":"r","error":{"code":"x"}}})",
      R"({"type":"response.incomplete","response":{"id":"r","incomplete_details":{"reason":"max_output_tokens"}}})",
      R"({"type":"response.incomplete","response":{"id":"r","incomplete_details":null}})",
      R"({"type":"response.completed","sequence_number":9,"response":{"id":"r"}})",
      R"({"type":"error","code":"server_error","message":"Overloaded","param":null,"sequence_number":2})",
      R"({"type":"error","sequence_number":2,"error":{"type":"tokens","code":"rate_limit_exceeded","message":"Slow down."}})",
      R"({"type":"error","message":"flat","error":{"message":"nested"}})",
      R"({"type":"error","message":"overloaded","sequence_number":"seven"})",
      R"({"type":"error","code":"c"})",
      R"({"type":"response.web_fetch_call.in_progress","item_id":"wf","sequence_number":1})",
      R"({"type":"response.in_progress","response":{"id":"r"}} x)",
      R"({"type":"error","message":"cut)",
      R"({"type":"response.completed","response":)",
      R"({"type":"response.completed","response":{"id":"r"},})",
      R"({"type":7})",
      R"(["error","x"])",
      R"({"sequence_number":1})",
      "not json",
      "",
  };
  // No item at all and an item without content are different results, so this marker differs from
  // the "<empty>" that describe gives.
  auto text_of = [](const std::optional<Item>& item) { return item ? describe(*item) : std::string("<nothing>"); };
  for (const auto& event : events) {
    // Each reader gets its own fresh end state per event. With a shared one, a close by the first
    // reader or by an earlier event would hide that the second reader failed to close it.
    xresponse::ReplyEnd read_end;
    xresponse::ReplyEnd whole_end;
    auto read = read_event(event, read_end);
    auto whole = read_event_whole(event, whole_end);
    EXPECT_EQ(text_of(read), text_of(whole)) << event;
    // Many events yield no item, so the item texts alone would agree even if only one reader saw
    // the reply as finished, as with a completed event.
    EXPECT_EQ(read_end.closed(), whole_end.closed()) << event;
  }
}

TEST(ResponsesStreamReader, AFailedBodyReadGivesItsInnermostCause) {
  ResponseStreamDecoder decoder;
  // The chunk holds one complete event that the reader drops and the start of a second line that
  // never ends.
  std::string chunk = "data: " + std::string(R"({"type":"response.queued"})") + "\ndata: {\"ty";
  decoder.feed(chunk);
  // Pending rather than end: the complete line gave nothing, and the cut line waits for more
  // input.
  EXPECT_TRUE(decoder.next().is_pending());
  // The outer context is put around the cause on purpose: the item must show "connection reset by
  // peer" and not the wrapping text.
  decoder.fail(vara::Error("connection reset by peer").context("error reading a body from connection"));
  auto item = decoder.next();
  // ASSERT is needed because the next line takes the item's value, which exists only when the poll
  // is ready.
  ASSERT_TRUE(item.is_ready());
  EXPECT_EQ(describe(item.value()), "error:Unexpected error: connection reset by peer");
  // The failure gives one item and then the end. Neither the half line nor the unfinished reply
  // adds an error of its own.
  EXPECT_TRUE(decoder.next().is_end());
}

TEST(ResponsesStreamReader, LogsWhatDoesNotDecodeWithTheLineCutTo512Characters) {
  auto sink = std::make_shared<test::LogLines>();
  xlog::install_for_test(sink);
  // The numeric delta makes the event fail, and the literal stops inside the padding string so
  // that the test can set the line's length. This start is 72 characters; with 600 padding
  // characters and the closing quote and brace the event is 674 long, well over the limit of 512.
  const std::string start = R"({"type":"response.output_text.delta","item_id":"m","delta":7,"padding":")";
  auto items =
      read_closed(event_line(start + std::string(600, 'a') + "\"}") + event_line(R"({"type":"response.brand_new"})"));
  // The sink is removed before the checks because ASSERT_EQ returns from the function on failure,
  // which would leave the sink installed for later tests.
  xlog::uninstall_for_test();
  EXPECT_EQ(items, std::vector<std::string>{"error:Unexpected error: Invalid response format"});
  ASSERT_EQ(sink->lines.size(), 1u) << "an event the reader does not use logs no error";
  const std::string& line = sink->lines[0];
  EXPECT_NE(line.find(R"(Invalid response format, error="invalid type: integer `7`, expected a string", string=")"),
            std::string::npos)
      << line;
  // Of the 512 characters kept, 72 are the start, so 440 padding characters must stand right
  // before the dots.
  EXPECT_NE(line.find(std::string(512 - start.size(), 'a') + "...\""), std::string::npos) << line;
  // A run of 441 must not occur. Together with the check above this fixes the cut at exactly 512,
  // neither earlier nor later.
  EXPECT_EQ(line.find(std::string(512 - start.size() + 1, 'a')), std::string::npos) << line;
}

}  // namespace
}  // namespace ai::provider::open_ai::responses_api
