/*
 * Feeds hand-written server-sent event bodies to the decoder and compares the resulting items as
 * plain strings, where an error item starts with "error: ". Small helpers wrap JSON fragments into
 * data lines, so a test spells out only the part it is about. The cases cover splitting the input,
 * choosing the content, malformed lines, additional keys, and replies that fail or stop early.
 */
#include "ai/provider/open_router/language_model/response_stream.h"

#include <gtest/gtest.h>

#include "ai/test_support/decode.h"

namespace ai::provider::open_router {
namespace {

using test::data_line;

// The items of `body` as the whole reply.
std::vector<std::string> decode_whole(const std::string& body, std::size_t size = 0) {
  return test::decode_in_pieces<OpenRouterDecoder>(body, size);
}
// The items of `body` as the end of a reply, "[DONE]" after it.
std::vector<std::string> decode(const std::string& body, std::size_t size = 0) {
  // The end marker completes the reply. Without it, a body with no finish reason would gain a last
  // item saying the reply ended early, and each expected list would need it too.
  return decode_whole(body + "data: [DONE]\n\n", size);
}

// The argument is pasted in as raw JSON, so a test can pass a choices array that is deliberately
// incomplete.
std::string chunk(std::string_view choices) {
  return data_line(R"({"id":"gen-1","provider":"Anthropic","model":"anthropic/claude-sonnet-4.5",)"
                   R"("object":"chat.completion.chunk","created":1762000000,"choices":)" +
                   std::string(choices) + "}");
}
// A null finish reason counts as absent, so chunks built here never complete the reply by
// themselves.
std::string delta(std::string_view delta) {
  return chunk(R"([{"index":0,"delta":)" + std::string(delta) + R"(,"finish_reason":null}])");
}

TEST(OpenRouterStream, EachContentDeltaBecomesOneItemWhateverTheSplit) {
  const std::string body = ": OPENROUTER PROCESSING\n\n" + delta(R"({"role":"assistant","content":""})") +
                           delta(R"({"role":"assistant","content":"","reasoning":"The user wants"})") +
                           delta(R"({"content":"Caf\u00e9 "})") + delta(R"({"content":"\u00fcber alles"})") +
                           chunk(R"([{"index":0,"delta":{"role":"assistant","content":""},"finish_reason":"stop"}])") +
                           data_line(R"({"id":"gen-1","created":1762000000,"model":"m","choices":[],)"
                                     R"("usage":{"prompt_tokens":10,"completion_tokens":4,"total_tokens":14}})") +
                           "data: [DONE]\n\n";
  // Five items come from six chunks. Empty content still counts as an item, including the one
  // beside a reasoning text and the one beside the finish reason, while the usage chunk has no
  // choices and gives nothing. The last word is split into two literals because b and e are hex
  // digits and would otherwise be read as part of the \xBC escape.
  const std::vector<std::string> expected = {"", "", "Caf\xC3\xA9 ",
                                             "\xC3\xBC"
                                             "ber alles",
                                             ""};
  // One-byte pieces cut every line, key and escape, so the decoder has to keep unfinished input
  // between calls to give the same items.
  for (std::size_t size : {0, 1, 5, 13}) EXPECT_EQ(decode_whole(body, size), expected) << "pieces of " << size;
}

TEST(OpenRouterStream, OnlyTheLastChoicesContentIsPassedOn) {
  // Both choices have content, but only "b" comes out, because the last entry of the array is used
  // and the first is dropped.
  EXPECT_EQ(decode(chunk(R"([{"index":0,"delta":{"content":"a"}},{"index":1,"delta":{"content":"b"}}])")),
            std::vector<std::string>{"b"});
  // A delta with reasoning or tool calls but no content gives no item at all, not even an empty
  // one.
  EXPECT_EQ(decode(delta(R"({"reasoning":"only thinking"})") + delta(R"({"tool_calls":[{"index":0,"id":"call_1",)"
                                                                     R"("function":{"name":"f","arguments":"{"}}]})")),
            std::vector<std::string>{});
}

TEST(OpenRouterStream, MalformedChunksAndErrorObjectsAreFormatErrorsAndReadingGoesOn) {
  // Each line breaks one rule of the chunk records: a required key missing, a negative or
  // fractional count, an unknown role, a key given twice, or a trailing comma after the object.
  // The value 4294967296 is one more than the largest 32-bit unsigned number, so it does not fit
  // in created.
  const std::vector<std::string> malformed = {
      data_line(R"({"model":"m","choices":[]})"),
      data_line(R"({"created":-1,"model":"m","choices":[]})"),
      data_line(R"({"created":1.5,"model":"m","choices":[]})"),
      data_line(R"({"created":4294967296,"model":"m","choices":[]})"),
      data_line(R"({"created":1,"choices":[]})"),
      data_line(R"({"created":1,"model":"m"})"),
      chunk(R"([{"delta":{"content":"x"}}])"),
      chunk(R"([{"index":0}])"),
      chunk(R"([{"index":0,"delta":{"role":"developer"}}])"),
      data_line(R"({"created":1,"model":"m","choices":[],"usage":{"prompt_tokens":1,"completion_tokens":1}})"),
      data_line(R"({"created":1,"model":"m","model":"n","choices":[]})"),
      // An error object alone, without the chunk around it.
      data_line(R"({"error":{"code":502,"message":"Provider returned error"}})"),
      data_line("{\"created\":1,\"model\":\"m\",\"choices\":[]},"),
  };
  // A valid delta follows each bad line. Getting "next" after the error item shows that one bad
  // line does not stop the reading.
  for (const auto& line : malformed)
    EXPECT_EQ(decode(line + delta(R"({"content":"next"})")),
              (std::vector<std::string>{"error: Unexpected error: Invalid response format", "next"}))
        << line;
  // Not data lines, or the end marker: nothing at all.
  for (std::string line : {"\n", ": ping\n", "data: [DONE]\n", "data:[DONE]\n", "event: x\n", "id: 4\n", "data:\n"})
    EXPECT_EQ(decode(line + delta(R"({"content":"next"})")), std::vector<std::string>{"next"}) << line;
}

// The keys the service adds to its chunks are read past.
TEST(OpenRouterStream, TheServicesOwnChunkShapesYieldTheirText) {
  const std::string body =
      data_line(
          R"({"id":"gen-1762-x","provider":"OpenAI","model":"openai/gpt-5-mini","object":"chat.completion.chunk",)"
          R"("created":1762000000,"choices":[{"index":0,"delta":{"role":"assistant","content":"Hi","reasoning":null,)"
          R"("reasoning_details":[]},"finish_reason":null,"native_finish_reason":null,"logprobs":null}],)"
          R"("system_fingerprint":null})") +
      data_line(
          R"({"id":"gen-1762-x","provider":"OpenAI","model":"openai/gpt-5-mini","object":"chat.completion.chunk",)"
          R"("created":1762000000,"choices":[{"index":0,"delta":{"role":"assistant","content":""},)"
          R"("finish_reason":"stop","native_finish_reason":"completed","logprobs":null}],"usage":{"prompt_tokens":8,)"
          R"("completion_tokens":70,"total_tokens":78,"cost":0.00014,"is_byok":false,"prompt_tokens_details":)"
          R"({"cached_tokens":0},"cost_details":{"upstream_inference_cost":null},"completion_tokens_details":)"
          R"({"reasoning_tokens":64,"image_tokens":0}}})") +
      "data: [DONE]\n\n";
  // The second chunk's content is empty but present, so it gives an empty item. The undeclared
  // keys, some nested inside usage, are skipped without an error.
  EXPECT_EQ(decode_whole(body), (std::vector<std::string>{"Hi", ""}));
}

// A provider that fails mid-reply: the service sends its error beside the chunk's empty text and a
// finish reason "error". The error reaches the user after the text that came before it.
TEST(OpenRouterStream, AnErrorBesideTheChoicesReachesTheUserAfterTheText) {
  // Here the error code is a number, while the next body uses a text, so both forms have to
  // decode.
  const std::string failing =
      R"({"id":"gen-1","object":"chat.completion.chunk","created":1762000000,"model":"openai/gpt-5",)"
      R"("provider":"OpenAI","error":{"code":502,"message":"Upstream error from OpenAI: overloaded"},)"
      R"("choices":[{"index":0,"delta":{"content":""},"finish_reason":"error"}]})";
  const std::string text_and_error =
      R"({"id":"gen-1","created":1762000000,"model":"m","error":{"code":"server_error","message":"Provider disconnected"},)"
      R"("choices":[{"index":0,"delta":{"content":"tail"},"finish_reason":"error"}]})";
  // The failing chunk's own text is empty and is dropped beside the error, so no empty item stands
  // between "Hel" and the message. There is no end marker, yet no early-end item follows, because
  // the error has already completed the reply.
  EXPECT_EQ(decode_whole(delta(R"({"content":"Hel"})") + data_line(failing)),
            (std::vector<std::string>{"Hel", "error: Upstream error from OpenAI: overloaded"}));
  // One chunk gives two items here: its text is not empty, so it is kept and comes out ahead of
  // the error.
  EXPECT_EQ(decode_whole(data_line(text_and_error)),
            (std::vector<std::string>{"tail", "error: Provider disconnected"}));
  // A reply cut before its finish reason or "[DONE]" says so.
  EXPECT_EQ(decode_whole(delta(R"({"content":"Hel"})")),
            (std::vector<std::string>{"Hel", "error: Unexpected error: the reply ended before it was complete"}));
}

}  // namespace
}  // namespace ai::provider::open_router
