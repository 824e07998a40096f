/*
 * Pins the request mapping and its serialization together by comparing whole JSON strings, so a
 * moved key, an extra key or a changed number form fails as surely as a wrong value. Two tests
 * start from a provider-independent request and run it through the mapping; the last fills the
 * record by hand, to reach keys that the mapping never sets.
 */
#include "ai/provider/open_router/language_model/xrequest.h"

#include <gtest/gtest.h>

namespace ai::provider::open_router {
namespace {

using language_model::LanguageModelRequest;
using Content = xcontent::Content;
using xcontent::Part;

// Passed below without naming a media type, yet the expected data URL says image/jpeg.
constexpr const char* kJpeg = "/9j/4AAQSkZJRg==";

LanguageModelRequest with_messages(std::vector<language_model::LanguageModelMessage> messages) {
  LanguageModelRequest request;
  request.model_id = SharedString("anthropic/claude-sonnet-4.5");
  request.messages = std::move(messages);
  return request;
}

std::string json(const LanguageModelRequest& request) { return xjson::to_string(open_router_request(request)); }

TEST(OpenRouterRequest, SendsTheValuesAsTheyAreWithTemperatureAlwaysAndUsageOff) {
  // `set` changes one base request, and `tail` holds just the end of the body, since what precedes
  // it is the same in each case.
  struct Case {
    std::function<void(LanguageModelRequest&)> set;
    std::string tail;  // after "stream"
  };
  const std::vector<Case> cases = {
      {[](auto&) {}, R"("temperature":0.0,"usage":{"include":false}})"},
      // The 32-bit value of 0.7, in its shortest form.
      {[](auto& r) { r.temperature = 0.7; }, R"("temperature":0.7,"usage":{"include":false}})"},
      {[](auto& r) { r.temperature = 1.3; }, R"("temperature":1.3,"usage":{"include":false}})"},
      {[](auto& r) { r.output_token_limit = 4096; },
       R"("max_tokens":4096,"temperature":0.0,"usage":{"include":false}})"},
      {[](auto& r) { r.output_token_limit = 0; }, R"("max_tokens":0,"temperature":0.0,"usage":{"include":false}})"},
      // A negative limit has no unsigned form: it is left out.
      {[](auto& r) { r.output_token_limit = -5; }, R"("temperature":0.0,"usage":{"include":false}})"},
      {[](auto& r) {
         // None of these seven values has a key in the expected tail, which equals that of the
         // untouched request in the first case.
         r.system_prompt = SharedString("sys");
         r.presence_penalty = 0.5;
         r.frequency_penalty = 0.5;
         r.top_p = 0.9;
         r.top_k = 3;
         r.reasoning_effort = language_model::ReasoningEffort::Three;
         r.is_web_search_enabled = true;
       },
       R"("temperature":0.0,"usage":{"include":false}})"},
  };
  for (const auto& [set, tail] : cases) {
    auto request = with_messages({language_model::UserMessage{Content::text("hi")}});
    set(request);
    EXPECT_EQ(json(request), R"({"model":"anthropic/claude-sonnet-4.5","messages":[{"role":"user","content":"hi"}],)"
                             R"("stream":true,)" +
                                 tail);
  }
}

TEST(OpenRouterRequest, MessagesThatCarryNothingAreLeftOut) {
  // The first message is empty text. The second holds a file, a link and a remote image, none of
  // which reaches the parts, and an empty text, so it goes as a whole. The third keeps its empty
  // last part, because the filter judges messages and not parts.
  auto request = with_messages({
      language_model::UserMessage{Content::text("")},
      language_model::UserMessage{
          Content::parts({Part::file({SharedString("/a.pdf"), std::nullopt, xcontent::FileType::PDF}),
                          Part::link({SharedString("https://a.test"), SharedString("text")}),
                          Part{Part::RemoteFile{SharedString("https://a.test/x.png")}}, Part::text("")})},
      language_model::UserMessage{
          Content::parts({Part::text("What is it?"), Part{Part::Base64File{SharedString(kJpeg)}}, Part::text("")})},
      language_model::AssistantMessage{Content::text("A cat."), SharedString("gen-1")},
      language_model::AssistantMessage{Content::text(""), std::nullopt},
  });
  // The assistant's `gen-1` has no place in the output, and its single text is written as a bare
  // string, while the mixed content becomes an array.
  EXPECT_EQ(json(request), std::string(R"({"model":"anthropic/claude-sonnet-4.5","messages":[)") +
                               R"({"role":"user","content":[{"type":"text","text":"What is it?"},)" +
                               R"({"type":"image_url","image_url":"data:image/jpeg;base64,)" + kJpeg +
                               R"("},{"type":"text","text":""}]},)" +
                               R"({"role":"assistant","content":"A cat."}],"stream":true,"temperature":0.0,)" +
                               R"("usage":{"include":false}})");
  // With its sole message dropped, the request still writes `messages` as an empty array instead
  // of omitting the key.
  EXPECT_EQ(json(with_messages({language_model::UserMessage{Content::text("")}})),
            R"({"model":"anthropic/claude-sonnet-4.5","messages":[],"stream":true,"temperature":0.0,)"
            R"("usage":{"include":false}})");
}

TEST(OpenRouterRequest, TheRecordWritesItsOtherKeysInTheirPlaces) {
  Request record;
  record.model = SharedString("m");
  // Absent content is written as null beside the tool calls, not left out.
  record.messages = {AssistantMessage{std::nullopt, std::vector<ToolCall>{{SharedString("call_1"),
                                                                           SharedString::from_static("function"),
                                                                           {SharedString("f"), SharedString("{}")}}}},
                     ToolMessage{open_router::Content(SharedString("42")), SharedString("call_1")}};
  record.stream = true;
  record.stop = std::vector<SharedString>{SharedString("END")};
  // JSON has no NaN, so the writer is expected to give null.
  record.temperature = std::numeric_limits<float>::quiet_NaN();
  record.tool_choice = ToolChoice(ToolChoiceMode::Required);
  record.tools = std::vector<Tool>{FunctionTool{{SharedString("f"), std::nullopt, xjson::JsonValue{}}}};
  // The two unset members vanish from the output, unlike the unset tool description above, which
  // is written as null.
  record.reasoning = Reasoning{SharedString("high"), std::nullopt, true, std::nullopt};
  EXPECT_EQ(xjson::to_string(record),
            R"({"model":"m","messages":[{"role":"assistant","content":null,"tool_calls":[{"id":"call_1",)"
            R"("type":"function","function":{"name":"f","arguments":"{}"}}]},)"
            R"({"role":"tool","content":"42","tool_call_id":"call_1"}],"stream":true,"stop":["END"],)"
            R"("temperature":null,"tool_choice":"required","tools":[{"type":"function","function":)"
            R"({"name":"f","description":null,"parameters":null}}],"reasoning":{"effort":"high","exclude":true},)"
            R"("usage":{"include":false}})");
}

}  // namespace
}  // namespace ai::provider::open_router
