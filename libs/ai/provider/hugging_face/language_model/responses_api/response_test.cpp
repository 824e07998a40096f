/*
 * Checks how JSON becomes a `Response`: which keys are required, what null and undeclared keys do,
 * and the exact text of each failure. `read` is the path under test, `with` adds members to a
 * minimal valid object, and `json` builds the raw values to compare against. Success cases compare
 * fields or whole objects, and the failure table runs one bad input per row.
 */
#include "ai/provider/hugging_face/language_model/responses_api/response.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace ai::provider::hugging_face::responses_api {
namespace {

// The response object is read from a node of an already parsed event, as the stream does.
vara::Result<Response> read(std::string_view text) {
  // `doc` is kept in a local so that the node from `root()` has its document while the response is
  // read; a parse failure returns from here at once.
  auto doc = TRY(xjson::parse(text));
  return xjson::from_value<Response>(doc.root());
}

// `members` goes right after the last required key, so it must begin with a comma or be empty.
// Naming one of the four keys again would make it a duplicate.
std::string with(std::string_view members) {
  return std::string(R"({"id":"resp_1","model":"m","created_at":7,"output":[])") + std::string(members) + "}";
}

xjson::JsonValue json(std::string_view text) {
  auto doc = xjson::parse(text);
  EXPECT_TRUE(doc) << text;
  return xjson::to_json_value(doc->root());
}

TEST(HuggingFaceResponse, TheFourRequiredKeysAloneRead) {
  // `created_at` is signed, so -5 is a valid value. Comparing with an `expected` that sets three
  // members also proves that all the optional ones stay absent and `output` stays empty.
  auto response = read(R"({"id":"resp_1","model":"m","created_at":-5,"output":[]})");
  ASSERT_TRUE(response) << response.error().message();
  Response expected;
  expected.id = SharedString("resp_1");
  expected.model = SharedString("m");
  expected.created_at = -5;
  EXPECT_EQ(*response, expected);
}

TEST(HuggingFaceResponse, ReadsEveryDeclaredKeyAndSkipsTheRest) {
  // Several values test leniency: a status outside the usual set, the integer 1 for a double, an
  // extra key inside `incomplete_details`, and two undeclared keys at the end.
  auto response = read(with(R"(,
    "object":"response","status":"queued_for_review",
    "error":{"code":"server_error","message":"boom"},
    "instructions":"be brief","max_output_tokens":256,"metadata":{"k":[1,2]},"tool_choice":"auto",
    "tools":[{"type":"function","name":"f"},null],
    "temperature":1,"top_p":0.5,
    "incomplete_details":{"reason":"max_output_tokens","extra":true},
    "usage":{"input_tokens":3,"input_tokens_details":{},"output_tokens":4,
             "output_tokens_details":{"reasoning_tokens":2},"total_tokens":7},
    "output_text":"hi",
    "reasoning":{"effort":"low"},"parallel_tool_calls":false)"));
  // Asserted rather than expected, since the lines below dereference the result.
  ASSERT_TRUE(response) << response.error().message();
  EXPECT_EQ(response->object, SharedString("response"));
  EXPECT_EQ(response->status, SharedString("queued_for_review"));
  EXPECT_EQ(response->error, json(R"({"code":"server_error","message":"boom"})"));
  EXPECT_EQ(response->instructions, json(R"("be brief")"));
  EXPECT_EQ(response->max_output_tokens, json("256"));
  EXPECT_EQ(response->metadata, json(R"({"k":[1,2]})"));
  EXPECT_EQ(response->tool_choice, json(R"("auto")"));
  ASSERT_TRUE(response->tools);
  ASSERT_EQ(response->tools->size(), 2u);
  EXPECT_EQ((*response->tools)[0], json(R"({"type":"function","name":"f"})"));
  // Null counts as absent only for a member; as an element of the list it is kept as a null value,
  // so the size is 2.
  EXPECT_EQ((*response->tools)[1], json("null"));
  EXPECT_EQ(response->temperature, 1.0);
  EXPECT_EQ(response->top_p, 0.5);
  EXPECT_EQ(response->incomplete_details, IncompleteDetails{SharedString("max_output_tokens")});
  // An empty details object reads as present with no count in it, which is not equal to absent
  // details.
  EXPECT_EQ(response->usage, (Usage{3, InputTokensDetails{}, 4, OutputTokensDetails{2}, 7}));
  EXPECT_EQ(response->output_text, SharedString("hi"));
}

TEST(HuggingFaceResponse, NullCountsAsAbsentForOptionalKeys) {
  // Each of these is optional. A null for the required `output` fails instead, as the failure
  // table shows.
  auto response = read(with(R"(,"error":null,"usage":null,"tools":null,"incomplete_details":null,"status":null)"));
  ASSERT_TRUE(response) << response.error().message();
  EXPECT_FALSE(response->error);
  EXPECT_FALSE(response->usage);
  EXPECT_FALSE(response->tools);
  EXPECT_FALSE(response->incomplete_details);
  EXPECT_FALSE(response->status);
}

TEST(HuggingFaceResponse, OutputItemsAreReadInOrder) {
  // The two items differ in kind, so both the order and the choice of alternative by `type` are
  // checked.
  auto response = read(R"({"id":"r","model":"m","created_at":1,"output":[
    {"type":"reasoning","id":"rs_1"},
    {"type":"message","id":"msg_1","content":[{"type":"output_text","text":"Hello"}]}]})");
  ASSERT_TRUE(response) << response.error().message();
  ASSERT_EQ(response->output.size(), 2u);
  EXPECT_EQ(response->output[0], OutputItem(ReasoningOutput{SharedString("rs_1"), {}, {}}));
  // The two empty braces after the id are the optional members the JSON left out.
  OutputMessage message{SharedString("msg_1"), {}, {}, {MessageContent(OutputTextContent{SharedString("Hello"), {}})}};
  EXPECT_EQ(response->output[1], OutputItem(message));
}

// One row: the JSON text to read and the whole error message it must give.
struct Failure {
  std::string text;
  std::string error;
};

TEST(HuggingFaceResponse, FailuresFailTheWholeObjectNamingTheCause) {
  // The first row lacks both `id` and `output`, and the error names `id`, the one declared first.
  // 9223372036854775808 is one more than the largest 64-bit signed integer, so it is an
  // out-of-range value, whereas 1.5 is a wrong type. A repeated key fails for optional members
  // too, and a bad second output item fails the response although the first one is fine.
  const Failure cases[] = {
      {R"({"model":"m","created_at":1})", "missing field `id`"},
      {R"({"id":"r","created_at":1,"output":[]})", "missing field `model`"},
      {R"({"id":"r","model":"m","output":[]})", "missing field `created_at`"},
      {R"({"id":"r","model":"m","created_at":1})", "missing field `output`"},
      {R"({"id":"r","model":"m","created_at":1,"output":null})", "invalid type: null, expected a sequence"},
      {R"({"id":"r","id":"s","model":"m","created_at":1,"output":[]})", "duplicate field `id`"},
      {with(R"(,"status":"a","status":"b")"), "duplicate field `status`"},
      {R"({"id":"r","model":"m","created_at":1.5,"output":[]})", "invalid type: floating point `1.5`, expected i64"},
      {R"({"id":"r","model":"m","created_at":9223372036854775808,"output":[]})",
       "invalid value: integer `9223372036854775808`, expected i64"},
      {R"({"id":"r","model":"m","created_at":"7","output":[]})", "invalid type: string \"7\", expected i64"},
      {R"({"id":7,"model":"m","created_at":1,"output":[]})", "invalid type: integer `7`, expected a string"},
      {with(R"(,"temperature":"warm")"), "invalid type: string \"warm\", expected f64"},
      {with(R"(,"usage":{"input_tokens":1,"output_tokens":2})"), "missing field `total_tokens`"},
      {with(R"(,"usage":{"input_tokens":1,"output_tokens":-1,"total_tokens":0})"),
       "invalid value: integer `-1`, expected u64"},
      {with(
           R"(,"usage":{"input_tokens":1,"output_tokens":2,"total_tokens":3,"input_tokens_details":{"cached_tokens":0.5}})"),
       "invalid type: floating point `0.5`, expected u64"},
      {with(R"(,"incomplete_details":{})"), "missing field `reason`"},
      {with(R"(,"tools":{})"), "invalid type: map, expected a sequence"},
      {R"({"id":"r","model":"m","created_at":1,"output":[{"type":"message","id":"a","content":[]},{"type":"web_search_call","id":"w"}]})",
       "unknown variant `web_search_call`, expected one of `message`, `reasoning`, `function_call`, `mcp_call`, "
       "`mcp_list_tools`"},
      {R"("resp_1")", "invalid type: string \"resp_1\", expected struct Response"},
  };
  for (const auto& c : cases) {
    auto response = read(c.text);
    // A result here would mean bad input was accepted; stopping also keeps `error()` from being
    // called on a success.
    ASSERT_FALSE(response) << c.text;
    // Compared in full, so a changed wording or an added position in the text fails the row.
    EXPECT_EQ(response.error().message(), c.error) << c.text;
  }
}

}  // namespace
}  // namespace ai::provider::hugging_face::responses_api
