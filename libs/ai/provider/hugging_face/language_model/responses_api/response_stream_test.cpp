/*
 * Feeds server-sent lines through `HuggingFaceDecoder` and compares the resulting items as texts,
 * where an id shows as "id: ..." and an error as "error: ...". Small builders make the event
 * lines, and `decode` adds a completed event so that a test about one line does not also get the
 * error item for a body that ends early. Tests that need control over the end of the reply call
 * `decode_whole` instead.
 */
#include "ai/provider/hugging_face/language_model/responses_api/response_stream.h"

#include <gtest/gtest.h>

#include "ai/test_support/decode.h"

namespace ai::provider::hugging_face::responses_api {
namespace {

using test::data_line;

// The items of `body` as the whole reply.
std::vector<std::string> decode_whole(const std::string& body, std::size_t size = 0) {
  return test::decode_in_pieces<HuggingFaceDecoder>(body, size);
}

const std::string kCreated =
    data_line(R"({"type":"response.created","sequence_number":0,"response":{"id":"resp_1","object":"response",)"
              R"("created_at":1762000000,"status":"in_progress","model":"openai/gpt-oss-120b","output":[]}})");
// `delta` is pasted into the JSON unescaped, so a caller writes JSON escapes itself and a bare
// quote would break the line.
std::string text_delta(std::string_view delta) {
  return data_line(R"({"type":"response.output_text.delta","item_id":"msg_1","output_index":0,"content_index":0,)"
                   R"("delta":")" +
                   std::string(delta) + R"(","sequence_number":3})");
}
// `error` is pasted as raw JSON: a text needs its own quotes, and "null" stands for no error.
std::string completed(std::string_view error) {
  return data_line(R"({"type":"response.completed","response":{"id":"resp_1","model":"m","created_at":1,)"
                   R"("status":"completed","output":[{"type":"message","id":"msg_1","role":"assistant",)"
                   R"("content":[{"type":"output_text","text":"Hello","annotations":[]}]}],"error":)" +
                   std::string(error) + "}}");
}

// The items of `body` as a reply that then completes.
std::vector<std::string> decode(const std::string& body, std::size_t size = 0) {
  return decode_whole(body + completed("null"), size);
}

TEST(HuggingFaceStream, TheIdComesFirstThenEachTextDelta) {
  const std::string body = kCreated + text_delta("Hel") + text_delta("lo \\u00e9") +
                           data_line(R"({"type":"response.output_text.done","item_id":"msg_1","text":"Hello"})") +
                           completed("null") + "data: [DONE]\n\n";
  // A piece size of 1 cuts inside the field name, the JSON escape and the line ends, so the items
  // must not depend on where chunks are split.
  for (std::size_t size : {0, 1, 4, 17})
    EXPECT_EQ(decode_whole(body, size), (std::vector<std::string>{"id: resp_1", "Hel", "lo \xC3\xA9"})) << size;
}

TEST(HuggingFaceStream, EventsThatCarryNoTextGiveNothing) {
  // Some lines are of listed kinds that map to nothing, others (such as the content part) are of
  // unlisted types. The last two are completed events, one with a null error and one with no error
  // key.
  const std::vector<std::string> silent = {
      data_line(R"({"type":"response.in_progress","response":{"id":"resp_1"}})"),
      data_line(R"({"type":"response.output_item.added","output_index":0,"item":{"type":"reasoning","id":"rs_1"}})"),
      data_line(R"({"type":"response.reasoning_text.delta","item_id":"rs_1","output_index":0,"content_index":0,)"
                R"("delta":"thinking"})"),
      data_line(R"({"type":"response.reasoning_text.done","item_id":"rs_1","output_index":0,"content_index":0,)"
                R"("text":"thinking"})"),
      data_line(R"({"type":"response.output_item.done","output_index":1,"item":{"type":"mcp_list_tools","id":"l",)"
                R"("server_label":"s","tools":[{"name":"t","input_schema":{"type":"object"}}]}})"),
      data_line(R"({"type":"response.content_part.added","part":{}})"),
      completed("null"),
      data_line(R"({"type":"response.completed","response":{"id":"r","model":"m","created_at":1,"output":[]}})"),
  };
  // The delta after each line must still come out, even when the line was a completed event that
  // had already closed the reply.
  for (const auto& line : silent) EXPECT_EQ(decode(line + text_delta("x")), std::vector<std::string>{"x"}) << line;
}

TEST(HuggingFaceStream, FailuresTheServiceReportsAreErrorItems) {
  struct Case {
    std::string line;
    std::string error;
  };
  // The first four put different shapes under `error`: only an object with a text message gives
  // its own words, while a text, a number or a message of 7 falls back to the general one. The
  // failed event's "quota" is not shown, because `ResponseFailed` declares no response.
  const std::vector<Case> cases = {
      {completed(R"({"code":"server_error","message":"The model crashed"})"), "The model crashed"},
      {completed(R"("overloaded")"), "unknown error from HuggingFace Responses API"},
      {completed("500"), "unknown error from HuggingFace Responses API"},
      {completed(R"({"code":"x","message":7})"), "unknown error from HuggingFace Responses API"},
      {data_line(R"({"type":"response.failed","response":{"error":{"message":"quota"}}})"),
       "HuggingFace Responses API stream failed"},
      // The error event, its message at the top or nested, and the reason a response stopped.
      {data_line(R"({"type":"error","code":"bad_request","message":"Model is overloaded","sequence_number":2})"),
       "Model is overloaded"},
      {data_line(R"({"type":"error","error":{"type":"rate_limit","message":"Rate limit reached"}})"),
       "Rate limit reached"},
      {data_line(R"({"type":"error","sequence_number":2})"), "unknown error from HuggingFace Responses API"},
      {data_line(R"({"type":"response.incomplete","response":{"id":"r","status":"incomplete",)"
                 R"("incomplete_details":{"reason":"max_output_tokens"}}})"),
       "The response is incomplete (max_output_tokens)"},
      {data_line(R"({"type":"response.incomplete"})"), "The response is incomplete"},
  };
  // "after" in the expected items shows that an error item does not stop later events from being
  // read.
  for (const auto& [line, error] : cases)
    EXPECT_EQ(decode(line + text_delta("after")), (std::vector<std::string>{"error: " + error, "after"})) << line;
}

TEST(HuggingFaceStream, EventsThatDoNotDecodeAreFormatErrors) {
  // In order: a created response without `model`, a reasoning delta without `delta`, an item of an
  // unlisted kind, a message item without `id`, `type` given twice, no `type` at all, and a stray
  // comma after the object.
  const std::vector<std::string> malformed = {
      data_line(R"({"type":"response.created","response":{"id":"resp_1","created_at":1}})"),
      data_line(R"({"type":"response.reasoning_text.delta","item_id":"rs","output_index":0,"content_index":0})"),
      data_line(R"({"type":"response.output_item.added","output_index":0,"item":{"type":"web_search_call","id":"w"}})"),
      data_line(R"({"type":"response.output_item.done","output_index":0,"item":{"type":"message"}})"),
      data_line(R"({"type":"response.failed","type":"response.failed"})"),
      data_line(R"({"sequence_number":1})"),
      data_line(R"({"type":"response.failed"},)"),
  };
  for (const auto& line : malformed)
    EXPECT_EQ(decode(line + text_delta("next")),
              (std::vector<std::string>{"error: Unexpected error: Invalid response format", "next"}))
        << line;
  // The failed event closes the reply itself, so nothing is appended here; the expected list also
  // shows that no second error item follows at the end of the body.
  EXPECT_EQ(decode_whole("data: " + std::string(R"({"type":"response.failed"})") + "   \n"),
            std::vector<std::string>{"error: HuggingFace Responses API stream failed"})
      << "trailing blanks are allowed";
  // An empty data field carries no event, with or without the space.
  for (std::string line : {"data:[DONE]\n", "data:\n", "data: \n"})
    EXPECT_EQ(decode(line + text_delta("x")), std::vector<std::string>{"x"}) << line;
}

}  // namespace
}  // namespace ai::provider::hugging_face::responses_api
