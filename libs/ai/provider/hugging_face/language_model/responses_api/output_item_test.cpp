/*
 * Checks how the output items of a Hugging Face response are read from JSON, through two tables.
 * One pairs a text with the item it must give, compared field by field through the types' own
 * equality; the other pairs a text with the exact error message. Both send their texts through the
 * same reading helper, so a syntax error and a wrong shape would come back in the same kind of
 * result.
 */
#include "ai/provider/hugging_face/language_model/responses_api/output_item.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace ai::provider::hugging_face::responses_api {
namespace {

// Parses first and then decodes from the root value; a text that is not JSON returns early with
// the parser's error.
vara::Result<OutputItem> read(std::string_view text) {
  auto doc = TRY(xjson::parse(text));
  return xjson::from_value<OutputItem>(doc.root());
}

SharedString s(std::string_view text) { return SharedString(text); }

// Builds the expected value of a tool description, which is kept as plain JSON. The check is an
// EXPECT because gtest's ASSERT macros work only in functions returning void.
xjson::JsonValue json(std::string_view text) {
  auto doc = xjson::parse(text);
  EXPECT_TRUE(doc) << text;
  return xjson::to_json_value(doc->root());
}

// A JSON text and the item it must decode to; the item's variant alternative is compared too, so
// the right kind must be chosen.
struct Valid {
  std::string text;
  OutputItem item;
};

TEST(HuggingFaceOutputItem, ReadsEveryKindWithItsDeclaredKeys) {
  // The second row puts "type" last, so the tag is found wherever it stands. Absent annotations
  // and an empty list stay different values, as the two contents "a" and "b" show. The file
  // citation has neither url nor title and still counts as an empty annotation. The arguments of
  // the function call lose one level of escaping, the JSON string's own, and remain text. The
  // server_label is skipped for mcp_call but kept for mcp_list_tools.
  const Valid cases[] = {
      {R"({"type":"message","id":"m","content":[]})", OutputMessage{s("m"), {}, {}, {}}},
      {R"({"content":[],"role":"assistant","status":"in_review","id":"m","type":"message"})",
       OutputMessage{s("m"), s("assistant"), s("in_review"), {}}},
      {R"({"type":"message","id":"m","content":[{"type":"output_text","text":"a"},
          {"type":"output_text","text":"b","annotations":[]}]})",
       OutputMessage{
           s("m"), {}, {}, {OutputTextContent{s("a"), {}}, OutputTextContent{s("b"), std::vector<Annotation>{}}}}},
      {R"({"type":"message","id":"m","content":[{"type":"output_text","text":"t","annotations":[
          {"type":"url_citation","url":"https://e.x/","title":"E","start_index":0,"end_index":4},
          {"type":"file_citation","file_id":"f1"}]}]})",
       OutputMessage{
           s("m"), {}, {}, {OutputTextContent{s("t"), std::vector<Annotation>{{s("https://e.x/"), s("E")}, {}}}}}},
      {R"({"type":"reasoning","id":"r"})", ReasoningOutput{s("r"), {}, {}}},
      {R"({"type":"reasoning","id":"r","status":"completed","content":[{"type":"reasoning_text","text":"think"}],
          "summary":[{"type":"summary_text","text":"skipped"}]})",
       ReasoningOutput{s("r"), s("completed"), std::vector<ReasoningContent>{ReasoningTextContent{s("think")}}}},
      {R"({"type":"function_call","id":"fc","call_id":"c","name":"f","arguments":"{\"q\":\"a\\\"b\"}","status":"completed"})",
       FunctionCallOutput{s("fc"), s("c"), s("f"), s(R"({"q":"a\"b"})"), {}, s("completed")}},
      {R"({"type":"mcp_call","id":"mc","server_label":"srv","name":"n","arguments":"{}","output":"42"})",
       McpCallOutput{s("mc"), s("n"), s("{}"), s("42"), {}}},
      {R"({"type":"mcp_list_tools","id":"ml","server_label":"srv","tools":[
          {"name":"a","input_schema":{"type":"object","properties":{"x":{"type":"string"}}}},{"name":"b"}]})",
       McpListToolsOutput{
           s("ml"),
           s("srv"),
           std::vector<xjson::JsonValue>{
               json(R"({"name":"a","input_schema":{"type":"object","properties":{"x":{"type":"string"}}}})"),
               json(R"({"name":"b"})")},
           {}}},
  };
  for (const auto& c : cases) {
    auto item = read(c.text);
    ASSERT_TRUE(item) << c.text << ": " << item.error().message();
    // The debug text shows what was actually read, since the item has no simpler printed form
    // here.
    EXPECT_EQ(*item, c.item) << c.text << "\nread: " << xjson::debug_text(*item);
  }
}

// A JSON text and the complete message it must fail with.
struct Failure {
  std::string text;
  std::string error;
};

TEST(HuggingFaceOutputItem, AnyBadEntryFailsTheItemNamingIt) {
  // The message is that of the innermost failure and gives no path: a number as the url of an
  // annotation, three levels down, reports only the wrong type. Tags are case-sensitive, so
  // "Message" is unknown. With several accepted tags the text says "expected one of", with a
  // single one just "expected". An empty object as "content" is not taken for an empty list, and
  // function arguments must be a string, not an object.
  const Failure cases[] = {
      {R"({"id":"m"})", "missing field `type`"},
      {R"({"type":"message","type":"message","id":"m","content":[]})", "duplicate field `type`"},
      {R"({"type":"web_search_call","id":"w"})",
       "unknown variant `web_search_call`, expected one of `message`, `reasoning`, `function_call`, `mcp_call`, "
       "`mcp_list_tools`"},
      {R"({"type":"Message","id":"m","content":[]})",
       "unknown variant `Message`, expected one of `message`, `reasoning`, `function_call`, `mcp_call`, "
       "`mcp_list_tools`"},
      {"1", "invalid type: integer `1`, expected internally tagged enum OutputItem"},
      {R"({"type":"message","id":"m"})", "missing field `content`"},
      {R"({"type":"message","content":[]})", "missing field `id`"},
      {R"({"type":"message","id":"m","id":"n","content":[]})", "duplicate field `id`"},
      {R"({"type":"message","id":"m","content":{}})", "invalid type: map, expected a sequence"},
      {R"({"type":"message","id":"m","role":3,"content":[]})", "invalid type: integer `3`, expected a string"},
      {R"({"type":"message","id":"m","content":[{"type":"refusal","refusal":"no"}]})",
       "unknown variant `refusal`, expected `output_text`"},
      {R"({"type":"message","id":"m","content":[{"type":"output_text"}]})", "missing field `text`"},
      {R"({"type":"message","id":"m","content":[{"type":"output_text","text":"t","annotations":[{"url":5}]}]})",
       "invalid type: integer `5`, expected a string"},
      {R"({"type":"reasoning","id":"r","content":[{"type":"summary_text","text":"s"}]})",
       "unknown variant `summary_text`, expected `reasoning_text`"},
      {R"({"type":"reasoning","id":"r","content":[{"type":"reasoning_text"}]})", "missing field `text`"},
      {R"({"type":"function_call","id":"fc","name":"f","arguments":"{}"})", "missing field `call_id`"},
      {R"({"type":"function_call","id":"fc","call_id":"c","name":"f","arguments":{}})",
       "invalid type: map, expected a string"},
      {R"({"type":"mcp_call","id":"mc","name":"n"})", "missing field `arguments`"},
      {R"({"type":"mcp_list_tools","id":"ml"})", "missing field `server_label`"},
  };
  for (const auto& c : cases) {
    auto item = read(c.text);
    // Stops the test if an item was read after all, because the next line needs an error to look
    // at.
    ASSERT_FALSE(item) << c.text;
    EXPECT_EQ(item.error().message(), c.error) << c.text;
  }
}

}  // namespace
}  // namespace ai::provider::hugging_face::responses_api
