/*
 * Checks the request mapping by the JSON text it ends up as. Whole strings are compared, so the
 * order of keys, the absence of unset ones and the form of numbers are tested along with the
 * values. Three tests go through generic_request() or vercel_request(); the last fills a record by
 * hand to reach members the mapping leaves unset.
 */
#include "ai/provider/open_ai/language_model/chat_completions_api/xrequest.h"

#include <gtest/gtest.h>

namespace ai::provider::open_ai::chat_completions_api {
namespace {

using language_model::LanguageModelRequest;
using xcontent::Content;
using xcontent::Part;

// The image part made from this names no media type, yet the expected URL says image/png, so
// another value here may need another prefix there.
constexpr const char* kPng = "iVBORw0KGgoAAAANSUhEUg==";

LanguageModelRequest one_message(Content content) {
  LanguageModelRequest request;
  request.model_id = SharedString("m");
  request.messages = {language_model::UserMessage{std::move(content)}};
  return request;
}

std::string generic_json(const LanguageModelRequest& request) {
  // The model in the JSON is this argument; the mapping does not read the request's own model_id.
  return xjson::to_string(generic_request(request, SharedString("m")));
}

TEST(ChatCompletionsRequest, ScalesTheSamplingValuesAsTheServiceExpectsThem) {
  // The expected numbers show both the scaling and the limits. Temperature 0.7 gives 1.4, while
  // 1.5 is held to 1 and gives 2.0, and -0.3 is held to 0. A penalty of 0.5 gives (0.5 + 1) * 2 -
  // 2 = 1.0, and -3 is held to -1, which gives -2.0.
  struct Case {
    std::function<void(LanguageModelRequest&)> set;
    std::string expected_tail;  // after "messages"
  };
  // (0.1 + 1) * 2 - 2 is a little above 0.2: the penalty is computed as written, not as 2 * c.
  const std::vector<Case> cases = {
      {[](auto&) {}, R"("stream":true})"},
      {[](auto& r) { r.temperature = 0.7; }, R"("stream":true,"temperature":1.4})"},
      {[](auto& r) { r.temperature = 1.5; }, R"("stream":true,"temperature":2.0})"},
      {[](auto& r) { r.temperature = -0.3; }, R"("stream":true,"temperature":0.0})"},
      {[](auto& r) { r.presence_penalty = 0.5; }, R"("stream":true,"presence_penalty":1.0})"},
      {[](auto& r) { r.presence_penalty = -3; }, R"("stream":true,"presence_penalty":-2.0})"},
      {[](auto& r) { r.frequency_penalty = 0.1; }, R"("stream":true,"frequency_penalty":0.20000000000000018})"},
      {[](auto& r) { r.top_p = 0.95; }, R"("stream":true,"top_p":0.95})"},
      {[](auto& r) { r.output_token_limit = 4096; }, R"("stream":true,"max_completion_tokens":4096})"},
      {[](auto& r) { r.output_token_limit = -5; }, R"("stream":true,"max_completion_tokens":0})"},
      {[](auto& r) { r.output_token_limit = 0; }, R"("stream":true,"max_completion_tokens":0})"},
      {[](auto& r) { r.reasoning_effort = language_model::ReasoningEffort::One; },
       R"("reasoning_effort":"low","stream":true})"},
      {[](auto& r) { r.reasoning_effort = language_model::ReasoningEffort::Three; },
       R"("reasoning_effort":"high","stream":true})"},
      // Top k and web search have no key in this protocol.
      {[](auto& r) {
         // Both are set in one case, whose expected tail is the same as that of the untouched
         // request.
         r.top_k = 40;
         r.is_web_search_enabled = true;
       },
       R"("stream":true})"},
  };
  for (const auto& [set, tail] : cases) {
    // Built anew for each case, so a value set by one case does not show in the next.
    auto request = one_message(Content::text("hi"));
    set(request);
    EXPECT_EQ(generic_json(request), R"({"model":"m","messages":[{"role":"user","content":"hi"}],)" + tail);
  }
}

TEST(ChatCompletionsRequest, ConvertsPartsAndKeepsEveryMessage) {
  LanguageModelRequest request;
  request.model_id = SharedString("m");
  // The quotes check that the text is escaped when written.
  request.system_prompt = SharedString("Be \"brief\"");
  // The messages cover what converts and what does not. Of the first one's three parts, the text
  // and the image come out and the link leaves nothing; the PDF alone leaves an empty array, and
  // the empty text an empty string. Both of those messages must keep their place in the list. The
  // assistant's "resp_1" does not appear in the JSON.
  request.messages = {
      language_model::UserMessage{
          Content::parts({Part::text("What is this?"), Part{Part::Base64File{SharedString(kPng)}},
                          Part::link({SharedString("https://a.test"), SharedString("page")})})},
      language_model::AssistantMessage{Content::text("A logo."), SharedString("resp_1")},
      language_model::UserMessage{
          Content::parts({Part::file({SharedString("/tmp/a.pdf"), std::nullopt, xcontent::FileType::PDF})})},
      language_model::UserMessage{Content::text("")},
  };
  // The system prompt opens the list: a chat template reads it as the frame of what follows.
  EXPECT_EQ(generic_json(request),
            std::string(R"({"model":"m","messages":[)") + R"({"role":"system","content":"Be \"brief\""},)" +
                R"({"role":"user","content":[{"type":"text","text":"What is this?"},)" +
                R"({"type":"image_url","image_url":{"url":"data:image/png;base64,)" + kPng + R"("}}]},)" +
                R"({"role":"assistant","content":"A logo."},)" + R"({"role":"user","content":[]},)" +
                R"({"role":"user","content":""}],"stream":true})");
}

TEST(ChatCompletionsRequest, VercelCarriesNeitherSystemPromptNorReasoning) {
  auto request = one_message(Content::text("hi"));
  request.messages.push_back(language_model::AssistantMessage{Content::text("hello"), std::nullopt});
  request.system_prompt = SharedString("sys");
  // In the generic record this would be written as "medium"; here the key must be missing.
  request.reasoning_effort = language_model::ReasoningEffort::Two;
  // Shows that the shared sampling values still reach this record, scaled: 0.25 gives 0.5.
  request.temperature = 0.25;
  EXPECT_EQ(
      xjson::to_string(vercel_request(request, SharedString("v0-1.5-md"))),
      R"({"model":"v0-1.5-md","messages":[{"role":"user","content":"hi"},{"role":"assistant","content":"hello"}],)"
      R"("stream":true,"temperature":0.5})");
}

TEST(ChatCompletionsRequest, TheFullRecordWritesEveryOptionalKeyInItsPlace) {
  // Filled directly rather than through the mapping, which sets no tools, formats, stops, seed or
  // log probabilities and makes no tool or developer messages.
  GenericRequest record;
  record.model = SharedString("m");
  record.messages = {ToolMessage{ChatMessageContent(SharedString("42")), SharedString("call_1")},
                     DeveloperMessage{ChatMessageContent(std::vector<Input>{})},
                     AssistantMessage{ChatMessageContent(SharedString("")),
                                      std::vector<ToolCallRequest>{{SharedString("function"),
                                                                    SharedString("call_1"),
                                                                    {SharedString("f"), SharedString("{}")}}}}};
  record.reasoning_effort = ChatReasoningEffort::Minimal;
  record.stream = true;
  // Set but empty is not the same as unset: this writes "tools":[], where an unset member writes
  // no key. The empty StreamOptions below likewise gives {}.
  record.tools = std::vector<Tool>{};
  record.tool_choice = ChatToolChoice(ToolChoiceSpecific{SharedString("function"), {SharedString("f")}});
  // A false that is set is still written; only an unset one leaves the key out.
  record.parallel_tool_calls = false;
  record.response_format = ResponseFormat(JsonObjectFormat{});
  record.stop = ChatStop(std::vector<SharedString>{SharedString("\n\n")});
  record.seed = 7;
  record.logprobs = true;
  record.top_logprobs = 2;
  record.stream_options = StreamOptions{};
  // JSON has no number for infinity, so the key stays and its value is null.
  record.temperature = std::numeric_limits<double>::infinity();
  // Keys follow the record's own order, not that of the assignments above: temperature is set last
  // here but is written right after stream.
  EXPECT_EQ(xjson::to_string(record),
            R"({"model":"m","messages":[{"role":"tool","content":"42","tool_call_id":"call_1"},)"
            R"({"role":"developer","content":[]},{"role":"assistant","content":"","tool_calls":)"
            R"([{"type":"function","id":"call_1","function":{"name":"f","arguments":"{}"}}]}],)"
            R"("reasoning_effort":"minimal","stream":true,"temperature":null,"tools":[],)"
            R"("tool_choice":{"type":"function","function":{"name":"f"}},"parallel_tool_calls":false,)"
            R"("response_format":{"type":"json_object"},"stop":["\n\n"],"seed":7,"logprobs":true,"top_logprobs":2,)"
            R"("stream_options":{}})");
}

}  // namespace
}  // namespace ai::provider::open_ai::chat_completions_api
