#include "ai/provider/amazon_bedrock/language_model/xrequest/request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai::provider::amazon_bedrock::language_model::xrequest {
namespace {

using ai::language_model::AssistantMessage;
using ai::language_model::LanguageModelRequest;
using ai::language_model::UserMessage;

LanguageModelRequest asking(std::string_view model, std::vector<ai::language_model::LanguageModelMessage> messages) {
  LanguageModelRequest request;
  request.model_id = SharedString(model);
  request.messages = std::move(messages);
  return request;
}
UserMessage user(std::string_view text) { return UserMessage{xcontent::Content::text(text)}; }
AssistantMessage reply(std::string_view text) {
  return AssistantMessage{xcontent::Content::text(text), SharedString("id")};
}

std::string body_of(const LanguageModelRequest& request) { return write_request_body(build_bedrock_request(request)); }

TEST(BedrockRequest, TheOutputLimitIsTheSmallerOfTheRequestsAndTheModels) {
  struct Case {
    std::string model;
    std::optional<std::int64_t> limit;
    std::string config;
  };
  const Case cases[] = {
      {"anthropic.claude-sonnet-4-6-v1", std::nullopt, R"("inferenceConfig":{"maxTokens":128000}})"},
      {"anthropic.claude-sonnet-4-6-v1", 1000, R"("inferenceConfig":{"maxTokens":1000}})"},
      {"anthropic.claude-sonnet-4-6-v1", 200000, R"("inferenceConfig":{"maxTokens":128000}})"},
      {"anthropic.claude-sonnet-4-6-v1:0", std::nullopt, R"("inferenceConfig":{"maxTokens":4096}})"},
      {"us.deepseek.r1-v1:0", std::nullopt, R"("inferenceConfig":{"maxTokens":8192}})"},
      {"us.amazon.nova-pro-v1:0", std::nullopt, R"("inferenceConfig":{"maxTokens":5000}})"},
      // The service refuses a limit below 1: it is left out and the model's stays.
      {"us.amazon.nova-pro-v1:0", 0, R"("inferenceConfig":{"maxTokens":5000}})"},
      {"us.amazon.nova-pro-v1:0", -1, R"("inferenceConfig":{"maxTokens":5000}})"},
  };
  for (const auto& c : cases) {
    auto request = asking(c.model, {user("x")});
    request.output_token_limit = c.limit;
    EXPECT_EQ(body_of(request),
              R"({"modelId":")" + c.model + R"(","messages":[{"role":"user","content":[{"text":"x"}]}],)" + c.config)
        << c.model;
  }
}

TEST(BedrockRequest, TheEndpointCarriesThePercentEncodedModel) {
  auto record = build_bedrock_request(asking("us.amazon.nova-pro-v1:0", {}));
  EXPECT_EQ(endpoint("https://bedrock.test", record),
            "https://bedrock.test/model/us.amazon.nova-pro-v1%3A0/converse-stream");
  record.model_id = SharedString("arn:aws:bedrock:us-east-1::foundation-model/a.b \xc3\xa9");
  record.stream = false;
  EXPECT_EQ(endpoint("https://bedrock.test/", record),
            "https://bedrock.test/model/arn%3Aaws%3Abedrock%3Aus-east-1%3A%3Afoundation-model%2Fa.b%20%C3%A9/converse");
}

TEST(BedrockRequest, SamplingValuesAreClampedAndTheSystemPromptFollowsTheMessages) {
  auto request = asking("m", {user("x")});
  request.temperature = 1.5;
  request.top_p = -0.2;
  request.top_k = 5;
  request.presence_penalty = 0.1;
  request.reasoning_effort = ai::language_model::ReasoningEffort::Two;
  request.system_prompt = SharedString("Be \"brief\".");
  EXPECT_EQ(body_of(request), R"({"modelId":"m","messages":[{"role":"user","content":[{"text":"x"}]}],)"
                              R"("system":[{"text":"Be \"brief\"."}],)"
                              R"("inferenceConfig":{"maxTokens":4096,"temperature":1.0,"topP":0.0}})");
}

TEST(BedrockRequest, BlankBlocksAreDroppedAndTurnsOfOneRoleMerged) {
  auto parts = xcontent::Content::parts({
      xcontent::Part::text("a"),
      xcontent::Part::file(xcontent::File{SharedString("/tmp/a.pdf"), SharedString("a.pdf"), xcontent::FileType::PDF}),
      xcontent::Part::text(" \n\t"),
      xcontent::Part{xcontent::Part::Base64File{SharedString("/9j/4AAQ")}},
      xcontent::Part::text("b"),
  });
  auto only_files = xcontent::Content::parts({xcontent::Part::file(
      xcontent::File{SharedString("/tmp/a.pdf"), SharedString("a.pdf"), xcontent::FileType::PDF})});
  EXPECT_EQ(body_of(asking(
                "m", {UserMessage{parts}, reply("one"), UserMessage{only_files}, reply(" "), reply("two"), user("")})),
            R"({"modelId":"m","messages":[{"role":"user","content":[{"text":"a"},{"text":"b"}]},)"
            R"({"role":"assistant","content":[{"text":"one"},{"text":"two"}]}],"inferenceConfig":{"maxTokens":4096}})");
  auto empty = asking("m", {});
  empty.system_prompt = SharedString(" ");
  EXPECT_EQ(body_of(empty), R"({"modelId":"m","messages":[],"inferenceConfig":{"maxTokens":4096}})");
}

TEST(BedrockRequest, TheBlocksTheBuilderDoesNotMakeAreWrittenInTheirWireForm) {
  Message message{
      Role::User,
      {ContentBlock{CachePoint{CachePointType::Default, CacheTtl::OneHour}}, ContentBlock{CachePoint{}},
       ContentBlock{DocumentBlock{DocumentFormat::Md, SharedString("notes"), {SharedString("IyBh")}, std::nullopt}},
       ContentBlock{
           DocumentBlock{DocumentFormat::Pdf, SharedString("d"), {SharedString("JVBE")}, CitationConfig{true}}},
       ContentBlock{ImageBlock{ImageFormat::Webp, {SharedString("UklG")}}},
       ContentBlock{ToolResultBlock{SharedString("t1"), {ContentBlock{std::in_place_index<0>, SharedString("ok")}}}}}};
  EXPECT_EQ(
      xjson::to_string(message),
      R"({"role":"user","content":[{"cachePoint":{"type":"default","ttl":"1h"}},{"cachePoint":{"type":"default"}},)"
      R"({"document":{"format":"md","name":"notes","source":{"bytes":"IyBh"}}},)"
      R"({"document":{"format":"pdf","name":"d","source":{"bytes":"JVBE"},"citations":{"enabled":true}}},)"
      R"({"image":{"format":"webp","source":{"bytes":"UklG"}}},)"
      R"({"toolResult":{"toolUseId":"t1","content":[{"text":"ok"}]}}]})");
  std::string debug = debug_text(build_bedrock_request(asking("m", {user("x")})));
  EXPECT_EQ(debug.rfind("Request { model_id: \"m\", messages: [Message { role: User, content: [Text(\"x\")] }]", 0), 0u)
      << debug;
}

}  // namespace
}  // namespace ai::provider::amazon_bedrock::language_model::xrequest
