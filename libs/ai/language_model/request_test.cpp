/*
 * Pins the exact debug text of requests and responses, and the rule that web search is on only for
 * a present true. The text is compared whole, so a renamed, reordered or added field fails the
 * test.
 */
#include "ai/language_model/request.h"

#include <gtest/gtest.h>

#include "ai/language_model/response.h"

namespace ai::language_model {
namespace {

TEST(DebugText, NamesTheRecordAndItsFieldsInOrderWithoutDumpingImageData) {
  LanguageModelRequest request;
  request.model_id = SharedString("m");
  // One message of each kind: the user's holds a list and the assistant's plain text, so both
  // forms of content and a present message id are covered.
  request.messages = {
      UserMessage{xcontent::Content::parts(
          {xcontent::Part::text("hi"), xcontent::Part{xcontent::Part::Base64File{SharedString("QUJDRA==")}}})},
      AssistantMessage{xcontent::Content::text("yo"), SharedString("r1")}};
  request.reasoning_effort = ReasoningEffort::Two;
  request.temperature = 0.5;
  request.top_k = 3;
  EXPECT_EQ(debug_text(request),
            R"(Request { model_id: "m", messages: [User { content: Parts([Text("hi"), Base64File(8 bytes)]) }, )"
            R"(Assistant { content: Text("yo"), provider_message_id: Some("r1") }], is_web_search_enabled: None, )"
            R"(reasoning_effort: Some(Two), system_prompt: None, temperature: Some(0.5), output_token_limit: None, )"
            R"(presence_penalty: None, frequency_penalty: None, top_p: None, top_k: Some(3) })");
  EXPECT_EQ(debug_text(LanguageModelResponse{SharedString("id"), std::nullopt}),
            R"(Response { provider_message_id: Some("id"), content: None })");
  // The quote inside the text must come out escaped, and the two response cases swap which field
  // is absent.
  EXPECT_EQ(debug_text(LanguageModelResponse{std::nullopt, xcontent::Content::text("a\"b")}),
            R"(Response { provider_message_id: None, content: Some(Text("a\"b")) })");
}

TEST(Request, OnlyAPresentTrueSwitchesWebSearchOn) {
  LanguageModelRequest request;
  EXPECT_FALSE(request.web_search_on());
  request.is_web_search_enabled = false;
  // A present false must behave like an absent value.
  EXPECT_FALSE(request.web_search_on());
  request.is_web_search_enabled = true;
  EXPECT_TRUE(request.web_search_on());
}

}  // namespace
}  // namespace ai::language_model
