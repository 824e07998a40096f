/*
 * Exercises the decoder on two levels. The stream tests feed whole event-stream bodies, split at
 * various sizes, and compare the resulting items as strings, with errors shown behind "error: ".
 * The record tests parse single payloads to fix which JSON is accepted, and hold the short form
 * the reader uses against the full records reduced by `summarise`. Both record tests draw on one
 * shared table of cases, so a row added there is checked for acceptance and for agreement.
 */
#include "ai/provider/open_ai/language_model/chat_completions_api/response_stream.h"

#include <gtest/gtest.h>

#include "ai/test_support/decode.h"

namespace ai::provider::open_ai::chat_completions_api {
namespace {

// The items of `body` as the end of a reply, "[DONE]" after it.
std::vector<std::string> decode(const std::string& body, std::size_t size = 0) {
  // Without the closing "[DONE]", a body that has no finish reason would give one more item at its
  // end, the error for an incomplete reply, and each expected list would have to name it.
  return test::decode_in_pieces<ChatCompletionsDecoder>(body + "data: [DONE]\n\n", size);
}

std::string describe(const ChatCompletionsDecoder::Item& item) { return test::describe_item(item); }

using test::data_line;

// The delta is spliced in as raw JSON, so callers pass a complete object. The null finish reason
// keeps the chunk from completing the reply.
std::string chunk(std::string_view delta) {
  return data_line(R"({"id":"c1","object":"chat.completion.chunk","created":1700000000,"model":"grok-4",)"
                   R"("choices":[{"index":0,"delta":)" +
                   std::string(delta) + R"(,"finish_reason":null}]})");
}

TEST(ChatCompletionsStream, EachContentDeltaBecomesOneItemWhateverTheSplit) {
  // Of the seven data lines before "[DONE]", four carry content. The empty string of the first
  // counts as content and gives an empty item, while the reasoning text, the empty delta with
  // "stop" and the usage line give none.
  const std::string body =
      ": keep-alive\n\n" + chunk(R"({"role":"assistant","content":""})") + chunk(R"({"content":"Gr\u00fc"})") +
      chunk(R"({"content":"\u00df Gott, w\u00f6rld \ud83d\ude00"})") + chunk(R"({"reasoning_content":"thinking..."})") +
      chunk(R"({"content":"!"})") +
      data_line(R"({"id":"c1","choices":[{"index":0,"delta":{},"finish_reason":"stop"}]})") +
      data_line(R"({"choices":[],"usage":{"prompt_tokens":9,"completion_tokens":3,"total_tokens":12}})") +
      "data: [DONE]\n\n";
  const std::vector<std::string> expected = {"", "Gr\xC3\xBC", "\xC3\x9F Gott, w\xC3\xB6rld \xF0\x9F\x98\x80", "!"};
  for (std::size_t size : {0, 1, 2, 3, 7, 64})
    EXPECT_EQ(test::decode_in_pieces<ChatCompletionsDecoder>(body, size), expected) << "pieces of " << size;
}

TEST(ChatCompletionsStream, LinesThatAreNoChunkOrCarryNoTextYieldNothing) {
  // Several of these lines would also complete the reply, such as "[DONE]" and the chunk with
  // finish reason "length". The text after them must still come out, since completing a reply does
  // not stop the reading.
  const std::vector<std::string> silent = {
      "\n",
      ": comment\n",
      "event: message\n",
      "id: 7\n",
      data_line("[DONE]"),
      data_line(R"({"choices":[]})"),
      data_line(R"({"choices":[{"index":0}]})"),
      data_line(R"({"choices":[{"index":0,"delta":{"role":"assistant"}}]})"),
      data_line(R"({"choices":[{"index":0,"delta":{"tool_calls":[{"index":0,"function":{"arguments":"{\"a\""}}]}}]})"),
      data_line(R"({"choices":[{"index":0,"delta":{"content":null},"finish_reason":"length"}]})"),
      // An empty data field, with or without the space.
      "data:\n",
      "data: \n",
  };
  // The chunk that follows makes the check two-sided: a result of exactly "x" shows that the line
  // gave no item and also that it did not swallow or damage its successor.
  for (const auto& line : silent)
    EXPECT_EQ(decode(line + chunk(R"({"content":"x"})")), std::vector<std::string>{"x"}) << line;
}

TEST(ChatCompletionsStream, TheLastChoiceSpeaks) {
  // Both choices carry text, yet the result is "second" alone, neither two items nor the texts
  // joined.
  EXPECT_EQ(decode(data_line(
                R"({"choices":[{"index":0,"delta":{"content":"first"}},{"index":1,"delta":{"content":"second"}}]})")),
            std::vector<std::string>{"second"});
}

TEST(ChatCompletionsStream, ErrorsAreItemsAndTheStreamGoesOn) {
  // The three error objects give `code` as null, as a number and as a string, and all must be
  // read. The line that is not JSON stands between them and a good chunk, to show that decoding
  // recovers after it.
  const std::string body = data_line(R"({"error":{"message":"Rate limit reached","code":null}})") +
                           data_line(R"({"error":{"message":"Upstream failed","code":502,"metadata":{}}})") +
                           data_line(R"({"error":{"message":"Bad","code":"invalid_request"}})") +
                           data_line("not json") + chunk(R"({"content":"still here"})");
  EXPECT_EQ(decode(body, 5),
            (std::vector<std::string>{"error: Rate limit reached", "error: Upstream failed", "error: Bad",
                                      "error: Unexpected error: Invalid response format", "still here"}));
}

TEST(ChatCompletionsStream, AFailedBodyReadIsAnItemWithItsDeepestCause) {
  // Drives the decoder by hand, because the order of feeding, failing and reading is what matters
  // here.
  ChatCompletionsDecoder decoder;
  const std::string received = chunk(R"({"content":"a"})") + "data: {\"choi";  // fed chunks must outlive reading
  decoder.feed(received);
  auto first = decoder.next();
  ASSERT_TRUE(first.is_ready());
  EXPECT_EQ(describe(first.value()), "a");
  // Only the unfinished second line is left. It may still be completed by a later feed, so the
  // decoder is pending rather than at its end.
  ASSERT_TRUE(decoder.next().is_pending());
  // The context wraps the first message, which makes "connection reset by peer" the deepest cause.
  // The expected text holds that cause and leaves out the outer "error reading a body from
  // connection".
  decoder.fail(vara::Error("connection reset by peer").context("error reading a body from connection"));
  auto failed = decoder.next();
  ASSERT_TRUE(failed.is_ready());
  EXPECT_EQ(describe(failed.value()), "error: Unexpected error: connection reset by peer");
  // The failure is reported once. The half line "data: {\"choi" gives neither a decoding error nor
  // a second item about an incomplete reply.
  EXPECT_TRUE(decoder.next().is_end());
}

// Whether one data line is accepted as a chunk or an error object.
bool reads(std::string_view payload) { return xjson::from_str<ResponseStream>(payload).has_value(); }

struct RecordCase {
  std::string payload;
  bool accepted;
};
const std::vector<RecordCase>& record_cases() {
  // Static, so the returned reference stays valid and both tests share one copy. The number rows
  // mark the ranges: `created` takes 18446744073709551615, the largest 64-bit unsigned value, but
  // refuses -1, 1.5 and even 1e3, and `index` refuses 4294967296, one past the 32-bit maximum. A
  // choice may also be written as an array, but then needs all four elements, null where there is
  // no value.
  static const std::vector<RecordCase> cases = {
      {R"({"choices":[]})", true},
      {R"({"usage":{"prompt_tokens":1,"completion_tokens":1,"total_tokens":2}})", false},
      {R"({"created":-1,"choices":[]})", false},
      {R"({"created":1.5,"choices":[]})", false},
      {R"({"created":1e3,"choices":[]})", false},
      {R"({"created":18446744073709551615,"model":null,"choices":[]})", true},
      {R"({"choices":[{"delta":{}}]})", false},
      {R"({"choices":[{"index":4294967296}]})", false},
      {R"({"choices":[{"index":0,"delta":{"role":"model"}}]})", false},
      {R"({"choices":[{"index":0,"delta":{"tool_calls":[{"index":0}]}}]})", false},
      {R"({"choices":[{"index":0,"delta":{"tool_calls":[{"index":0,"function":{"arguments":"{"}}]}}]})", true},
      {R"({"choices":[{"index":0,"delta":{"annotations":[{"type":"url_citation","url_citation":)"
       R"({"start_index":0,"end_index":4,"url":"https://a.test"}}]}}]})",
       false},
      {R"({"choices":[],"usage":{"prompt_tokens":1,"completion_tokens":1}})", false},
      {R"({"choices":[],"usage":{"prompt_tokens":1,"completion_tokens":1,"total_tokens":2,)"
       R"("prompt_tokens_details":{"cached_tokens":0}}})",
       true},
      {R"({"choices":[{"index":0,"logprobs":{"content":[{"token":"a","logprob":-0.5,"top_logprobs":[]}]}}]})", true},
      {R"({"choices":[{"index":0,"logprobs":{"content":[{"token":"a","logprob":-0.5}]}}]})", false},
      {R"({"choices":[],"choices":[]})", false},
      {R"({"choices":[[0,{"content":"x"},null,"stop"]]})", true},
      {R"({"choices":[[0,{"content":"x"}]]})", false},
      {R"([null,null,[],null])", false},
      {R"({"error":{"message":"m","code":null}})", true},
      {R"({"error":{"code":"c"}})", false},
      {R"({"choices":[],"error":{"message":"both"}})", true},
      {R"({"choices":[]} x)", false},
      {R"({"choices":[]}  )", true},
  };
  return cases;
}

TEST(ChatCompletionsRecords, PresenceTypeAndNumberRulesDecideWhetherALineIsRead) {
  for (const auto& [payload, accepted] : record_cases()) EXPECT_EQ(reads(payload), accepted) << payload;
}

// The reader takes a line straight from its text where it can; what it takes must be what the
// records give, for every line the records accept or refuse.
TEST(ChatCompletionsRecords, TheLineTheReaderTakesIsWhatTheRecordsGive) {
  // These payloads aim at the places where a direct reading could part from the records: escapes
  // inside the text, repeated keys, values of the wrong type, arrays in place of objects, an
  // escaped key name and blanks between tokens. No outcome is written down for them, because the
  // records themselves serve as the expected value.
  std::vector<std::string> payloads = {
      R"({"choices":[{"index":0,"delta":{"content":"a\"b\u00e9"},"finish_reason":null},)"
      R"({"index":1,"delta":{"role":"tool","content":"last"},"finish_reason":"stop","logprobs":null}]})",
      R"({"choices":[{"index":0,"delta":{"content":"first"}},{"index":1,"delta":null}]})",
      R"({"choices":[{"index":0,"delta":{"content":"x","content":"y"}}]})",
      R"({"choices":[{"index":0,"index":1}]})",
      R"({"choices":[{"index":0,"finish_reason":7}]})",
      R"({"choices":[{"index":0,"delta":{"content":7}}]})",
      R"({"model":7,"choices":[]})",
      R"({"model":"m","model":"m","choices":[]})",
      R"({"choices":[{"index":0,"delta":[null,"tuple"]}]})",
      R"({"choices":[{"index":0,"delta":{"role":{"assistant":null}}}]})",
      R"({"choices":[{"index":0,"delta":{"tool_calls":[{"index":0,"function":{"name":"f"}}]}}]})",
      R"({"ch\u006fices":[{"index":0,"delta":{"content":"escaped key"}}]})",
      R"( { "choices" : [ { "index" : 0 , "delta" : { "content" : "spaced" } } ] } )",
      R"({"choices":[{"index":0}],"usage":null,"created":null})",
  };
  for (const auto& c : record_cases()) payloads.push_back(c.payload);
  for (const auto& payload : payloads) {
    // The same text is parsed twice, once into the short form that the reader consumes and once
    // into the full records.
    auto line = xjson::from_str<StreamLine>(payload);
    auto records = xjson::from_str<ResponseStream>(payload);
    // An assertion rather than an expectation: once the two disagree, one side has no value and
    // the other no error, so the lines below could not read them.
    ASSERT_EQ(line.has_value(), records.has_value()) << payload;
    if (!records) {
      // A refused line must also carry the same message on both sides, so a change to the direct
      // reading may not alter how a failure is worded.
      EXPECT_EQ(line.error().message(), records.error().message()) << payload;
      continue;
    }
    // Comparing debug text covers the whole value at once. `summarise` is given the records by
    // move, so they must not be used after this line.
    EXPECT_EQ(xjson::debug_text(*line), xjson::debug_text(summarise(std::move(*records)))) << payload;
  }
}

TEST(ChatCompletionsRecords, ALineWithChoicesAndAnErrorIsAChunk) {
  // With both keys present the line is held as `Ok`, so the message "both" is never raised as an
  // error.
  auto line = xjson::from_str<ResponseStream>(R"({"choices":[],"error":{"message":"both"}})");
  ASSERT_TRUE(line);
  EXPECT_TRUE(std::holds_alternative<Ok>(*line));
  // In the array form the position decides the field: 3 is the index, the object is the delta and
  // the fourth element, "stop", is the finish reason.
  auto tuple_choice = xjson::from_str<ResponseStream>(R"({"choices":[[3,{"content":"x"},null,"stop"]]})");
  ASSERT_TRUE(tuple_choice);
  const auto& choice = std::get<Ok>(*tuple_choice).choices.at(0);
  EXPECT_EQ(choice.index, 3u);
  EXPECT_EQ(choice.finish_reason, SharedString("stop"));
}

// Chunks in the shapes each service streams, with the keys nothing here reads.
TEST(ChatCompletionsStream, TheServicesOwnChunkShapesYieldTheirText) {
  // Five lines but four texts: the chunk with filter results and an empty `choices` gives nothing.
  // None of the lines has a finish reason other than null, so only the "[DONE]" added by `decode`
  // completes the reply.
  const std::vector<std::string> lines = {
      // DeepSeek: a null reasoning text beside the content, cache counts in the usage.
      R"({"id":"d1","object":"chat.completion.chunk","created":1762000000,"model":"deepseek-chat",)"
      R"("system_fingerprint":"fp_ffc7281d48_prod0820_fp8_kvcache","choices":[{"index":0,"delta":{"content":"a",)"
      R"("reasoning_content":null},"logprobs":null,"finish_reason":null}],"usage":{"prompt_tokens":5,)"
      R"("completion_tokens":1,"total_tokens":6,"prompt_tokens_details":{"cached_tokens":0},)"
      R"("prompt_cache_hit_tokens":0,"prompt_cache_miss_tokens":5}})",
      // GitHub Copilot: a first chunk of filter results with no choices, then filter results per choice.
      R"({"choices":[],"created":0,"id":"","prompt_filter_results":[{"content_filter_results":{"hate":)"
      R"({"filtered":false,"severity":"safe"}},"prompt_index":0}]})",
      R"({"choices":[{"index":0,"content_filter_offsets":{"check_offset":35,"start_offset":35,"end_offset":36},)"
      R"("content_filter_results":{"hate":{"filtered":false,"severity":"safe"}},"delta":{"content":"b"}}],)"
      R"("created":1762000000,"id":"chatcmpl-C","model":"gpt-4.1"})",
      // xAI: usage in every chunk, with reasoning token counts.
      R"({"id":"x1","object":"chat.completion.chunk","created":1762000000,"model":"grok-4","choices":[{"index":0,)"
      R"("delta":{"content":"c","role":"assistant"}}],"usage":{"prompt_tokens":9,"completion_tokens":1,)"
      R"("total_tokens":10,"prompt_tokens_details":{"text_tokens":9,"audio_tokens":0,"image_tokens":0,)"
      R"("cached_tokens":0},"completion_tokens_details":{"reasoning_tokens":120,"audio_tokens":0,)"
      R"("accepted_prediction_tokens":0,"rejected_prediction_tokens":0},"num_sources_used":0},)"
      R"("system_fingerprint":"fp_1"})",
      // LM Studio.
      R"({"id":"chatcmpl-l","object":"chat.completion.chunk","created":1762000000,"model":"qwen/qwen3-8b",)"
      R"("system_fingerprint":"qwen/qwen3-8b","choices":[{"index":0,"delta":{"role":"assistant","content":"d"},)"
      R"("logprobs":null,"finish_reason":null}]})",
  };
  std::string body;
  for (const auto& line : lines) body += data_line(line);
  EXPECT_EQ(decode(body), (std::vector<std::string>{"a", "b", "c", "d"}));
}

}  // namespace
}  // namespace ai::provider::open_ai::chat_completions_api
