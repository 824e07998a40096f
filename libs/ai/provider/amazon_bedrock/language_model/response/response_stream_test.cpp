/*
 * Runs the reader over whole bodies built from encoded frames and compares the items, written as
 * "text:" or "error:" strings. A recorded-style transcript covers ordinary replies at several
 * chunk sizes, and a table covers frames one at a time. The last two tests drive a failing
 * connection by hand and capture the log line of a refused payload.
 */
#include "ai/provider/amazon_bedrock/language_model/response/response_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/test_support/decode.h"
#include "ai/test_support/event_stream_frame.h"
#include "ai/test_support/log_lines.h"
#include "xlog/log/log.h"

namespace ai::provider::amazon_bedrock::language_model::response {
namespace {

using test::event_frame;
using test::exception_frame;

// Also checks, for every good item, that no provider message id is set.
std::string describe(const Item& item) {
  if (!item) return "error:" + item.error().message();
  EXPECT_FALSE(item->provider_message_id);
  return "text:" + item->content->as_text()->text.str();
}

std::vector<std::string> read_body(const std::string& body, std::size_t size = 0) {
  return test::decode_in_pieces<BedrockResponseStream>(body, size, describe);
}

// The whole message of a refused payload, not a prefix of it: the parser's reason is absent here
// and appears in the log line instead.
const std::string kInvalid = "error:Unexpected error: Invalid response format";
// The event that ends a reply.
const std::string kStop = test::event_frame("messageStop", R"({"stopReason":"end_turn"})");

// A reply with reasoning, a tool call and usage, as the service streams it.
const std::string kTranscript =
    event_frame("messageStart", R"({"p":"abcd","role":"assistant"})") +
    event_frame("contentBlockDelta",
                R"({"contentBlockIndex":0,"delta":{"reasoningContent":{"text":"Thinking"}},"p":"ab"})") +
    event_frame("contentBlockDelta", R"({"contentBlockIndex":0,"delta":{"reasoningContent":{"signature":"sig"}}})") +
    event_frame("contentBlockStop", R"({"contentBlockIndex":0})") +
    event_frame("contentBlockDelta", R"({"contentBlockIndex":1,"delta":{"text":"Hel"}})") +
    event_frame("contentBlockDelta", R"({"contentBlockIndex":1,"delta":{"text":"lo \u00e0 tous"}})") +
    event_frame("contentBlockStop", R"({"contentBlockIndex":1})") +
    event_frame("contentBlockStart",
                R"({"contentBlockIndex":2,"start":{"toolUse":{"toolUseId":"tooluse_1","name":"get_weather"}}})") +
    event_frame("contentBlockDelta", R"({"contentBlockIndex":2,"delta":{"toolUse":{"input":"{\"city\":"}}})") +
    event_frame("contentBlockStop", R"({"contentBlockIndex":2})") +
    event_frame("messageStop", R"({"stopReason":"tool_use"})") +
    event_frame("metadata",
                R"({"usage":{"inputTokens":10,"outputTokens":5,"totalTokens":15},"metrics":{"latencyMs":300}})");

TEST(BedrockStream, AReplyOfEveryEventKindYieldsOnlyItsText) {
  const std::vector<std::string> expected = {"text:Hel", "text:lo \xc3\xa0 tous"};
  // The small sizes split preludes and headers as well as payloads, and the result must not depend
  // on it.
  for (std::size_t size : {0, 1, 3, 16, 97}) EXPECT_EQ(read_body(kTranscript, size), expected) << size;
}

TEST(BedrockStream, EachFrameYieldsItsTextNothingOrAnError) {
  // `items` lists what the frame itself yields; the text of the frame that follows it is added in
  // the loop.
  struct Case {
    std::string frame;
    std::vector<std::string> items;
  };
  // Some cases sit on an edge. [0,["x"]] is the array form of a delta, index first and then its
  // text. 4294967296 is one more than a 32-bit index can hold, and -1 is below its range. An empty
  // exception message is kept, while a missing one gets the fallback. A repeated key, a second
  // JSON value after the first and an empty payload are all refused.
  const Case cases[] = {
      {event_frame("contentBlockDelta", R"({"contentBlockIndex":0,"delta":{"text":""}})"), {"text:"}},
      {event_frame("contentBlockDelta", R"([0,["x"]])"), {"text:x"}},
      {event_frame("contentBlockDelta", R"({"contentBlockIndex":0})"), {}},
      {event_frame("contentBlockDelta", R"({"contentBlockIndex":0,"delta":null})"), {}},
      {event_frame("metadata", R"({"usage":{"outputTokens":5}})"), {}},
      {event_frame("messageStop", R"({"stopReason":"end_turn"})"), {}},
      // A stop reason is kept as text: the service adds reasons over time.
      {event_frame("messageStop", R"({"stopReason":"model_context_window_exceeded"})"), {}},
      {event_frame("messageStop", R"({"stopReason":"a_reason_of_next_year"})"), {}},
      {event_frame("somethingNew", R"({"anything":1})"), {}},
      {exception_frame("throttlingException", "{}"), {"error:Bedrock throttling: Request throttled"}},
      {exception_frame("throttlingException", R"({"message":""})"), {"error:Bedrock throttling: "}},
      {exception_frame("validationException", R"({"message":"Malformed input request"})"),
       {"error:Bedrock validation error: Malformed input request"}},
      {exception_frame("internalServerException", "{}"), {"error:Bedrock internal server error: Unknown error"}},
      {exception_frame("modelStreamErrorException", R"({"message":"The model failed"})"),
       {"error:Bedrock model stream error: The model failed"}},
      {exception_frame("serviceUnavailableException", R"({"message":"Try later"})"),
       {"error:Bedrock serviceUnavailableException: Try later"}},
      {test::encode_frame({{":message-type", "error"}, {":error-code", "AccessDenied"}, {":error-message", "No"}}, ""),
       {"error:Bedrock error: AccessDenied: No"}},
      {event_frame("contentBlockDelta", R"({"delta":{"text":"x"}})"), {kInvalid}},
      {event_frame("contentBlockDelta", R"({"contentBlockIndex":-1,"delta":{"text":"x"}})"), {kInvalid}},
      {event_frame("contentBlockDelta", R"({"contentBlockIndex":4294967296,"delta":{"text":"x"}})"), {kInvalid}},
      {event_frame("contentBlockDelta", R"({"contentBlockIndex":0,"delta":{"text":"x","text":"y"}})"), {kInvalid}},
      {event_frame("contentBlockDelta", R"([])"), {kInvalid}},
      {event_frame("messageStop", R"({"stopReason":7})"), {kInvalid}},
      {event_frame("messageStart", R"({"role":"system"})"), {kInvalid}},
      {event_frame("metadata", R"({"usage":{"inputTokens":null}})"), {kInvalid}},
      {event_frame("contentBlockStart", R"({"contentBlockIndex":0,"start":{"toolUse":{"name":"n"}}})"), {kInvalid}},
      {event_frame("contentBlockStop", R"({"contentBlockIndex":0} {})"), {kInvalid}},
      {event_frame("contentBlockStop", ""), {kInvalid}},
  };
  // Follows each case to show that the stream goes on after it, even after an error.
  const std::string after = event_frame("contentBlockDelta", R"({"contentBlockIndex":0,"delta":{"text":"next"}})");
  for (const auto& c : cases) {
    auto expected = c.items;
    expected.push_back("text:next");
    // The closing stop frame keeps an error about an unfinished reply out of the list. The failure
    // text leaves out the 12 bytes of binary prelude.
    EXPECT_EQ(read_body(c.frame + after + kStop), expected) << c.frame.substr(12);
  }
}

TEST(BedrockStream, ABrokenBodyEndsWithItsError) {
  const std::string text = event_frame("contentBlockDelta", R"({"contentBlockIndex":0,"delta":{"text":"t"}})");
  BedrockResponseStream decoder;
  // One whole frame, then 20 bytes of a second: its prelude and 8 bytes more, so the decoder knows
  // the length and waits.
  std::string body = text + text.substr(0, 20);
  decoder.feed(body);
  auto first = decoder.next();
  ASSERT_TRUE(first.is_ready());
  EXPECT_EQ(describe(first.value()), "text:t");
  // The connection has not failed yet, so the partial frame is no error.
  EXPECT_TRUE(decoder.next().is_pending());
  decoder.fail(vara::Error("connection reset by peer").context("error reading a body from connection"));
  auto failed = decoder.next();
  ASSERT_TRUE(failed.is_ready());
  // The text is the underlying cause, without the context added to it. The partial frame causes no
  // truncation error of its own.
  EXPECT_EQ(describe(failed.value()), "error:Unexpected error: connection reset by peer");
  EXPECT_TRUE(decoder.next().is_end());
}

TEST(BedrockStream, APayloadThatDoesNotReadIsLoggedCut) {
  auto sink = std::make_shared<test::LogLines>();
  xlog::install_for_test(sink);
  // The index is a string where a number is required, so the payload is refused whatever the
  // padding holds.
  const std::string start = R"({"contentBlockIndex":"zero","padding":")";
  auto items = read_body(event_frame("contentBlockDelta", start + std::string(600, 'a') + "\"}") + kStop);
  // Done before the checks, so that a failing assertion cannot leave the sink installed for other
  // tests.
  xlog::uninstall_for_test();
  EXPECT_EQ(items, std::vector<std::string>{kInvalid});
  ASSERT_EQ(sink->lines.size(), 1u);
  const std::string& line = sink->lines[0];
  EXPECT_NE(line.find("Invalid response format, error="), std::string::npos) << line;
  // The opening takes 39 bytes, so a cut at 512 leaves 473 letters before the dots. This line
  // finds that many and the next one rules out 474, which together fix the cut exactly.
  EXPECT_NE(line.find(std::string(512 - start.size(), 'a') + "...\""), std::string::npos) << line;
  EXPECT_EQ(line.find(std::string(512 - start.size() + 1, 'a')), std::string::npos) << line;
}

}  // namespace
}  // namespace ai::provider::amazon_bedrock::language_model::response
