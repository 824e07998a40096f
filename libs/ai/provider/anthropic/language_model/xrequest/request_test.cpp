/*
 * Checks the Anthropic request builder through the JSON it leads to, comparing exact text, so key
 * order and left-out keys are tested along with the values. Small helpers build a conversation and
 * turn it into a body, or into the part of the body after the messages. Tables of cases cover the
 * model rules and the sampling values, and the last tests cover message content and the diagnostic
 * text.
 */
#include "ai/provider/anthropic/language_model/xrequest/request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai::provider::anthropic::xrequest {
namespace {

using language_model::AssistantMessage;
using language_model::LanguageModelRequest;
using language_model::ReasoningEffort;
using language_model::UserMessage;

// Sets only the model and the messages; every other setting keeps its default, so a test shows
// just what it changes.
LanguageModelRequest asking(std::string_view model, std::vector<language_model::LanguageModelMessage> messages) {
  LanguageModelRequest request;
  request.model_id = SharedString(model);
  request.messages = std::move(messages);
  return request;
}

UserMessage user(std::string_view text) { return UserMessage{xcontent::Content::text(text)}; }
AssistantMessage reply(std::string_view text) { return AssistantMessage{xcontent::Content::text(text), std::nullopt}; }

std::string body_of(const LanguageModelRequest& request) {
  return write_request_body(build_anthropic_request(request));
}

// The body without its "model" and "messages": what the settings make of it.
std::string settings_of(const LanguageModelRequest& request) {
  std::string body = body_of(request);
  // Relies on "max_tokens" being written right after "messages". If the key is missing the whole
  // body comes back, so the comparison fails with the full text on show.
  auto at = body.find(R"("max_tokens")");
  return at == std::string::npos ? body : body.substr(at);
}

TEST(AnthropicRequest, AMinimalBodyHasExactlyItsFourKeys) {
  // The absent settings must leave no key behind, not even a null. The 64000 is the ceiling listed
  // for this model, as the request sets no limit.
  EXPECT_EQ(
      body_of(asking("claude-sonnet-4-0", {user("hi")})),
      R"({"model":"claude-sonnet-4-0","messages":[{"role":"user","content":"hi"}],"max_tokens":64000,"stream":true})");
}

TEST(AnthropicRequest, ThinkingAndTheOutputCeilingFollowTheModel) {
  struct Case {
    std::string model;
    std::optional<ReasoningEffort> effort;
    std::optional<std::int64_t> limit;
    std::string settings;
  };
  // The cases pair each rule with its neighbour. The "eu." name is adaptive by substring but
  // misses the ceiling table, hence 4096. Effort `Three` lifts both a limit of 1000 and the
  // default 4096 to 8001, one above the budget, while a budget of 2000 leaves 32000 alone. A limit
  // of 500 stays with adaptive thinking, and 200000 is cut to 64000.
  const Case cases[] = {
      // Substring match for adaptive thinking, whole-string match for the ceiling.
      {"claude-opus-4-5-20251101", ReasoningEffort::One, std::nullopt,
       R"("max_tokens":64000,"stream":true,"thinking":{"type":"adaptive"}})"},
      {"eu.claude-sonnet-4-6-v1", ReasoningEffort::Two, std::nullopt,
       R"("max_tokens":4096,"stream":true,"thinking":{"type":"adaptive"}})"},
      {"claude-opus-4-1", ReasoningEffort::Three, 1000,
       R"("max_tokens":8001,"stream":true,"thinking":{"type":"enabled","budget_tokens":8000}})"},
      {"claude-3-haiku-20240307", ReasoningEffort::Three, std::nullopt,
       R"("max_tokens":8001,"stream":true,"thinking":{"type":"enabled","budget_tokens":8000}})"},
      {"claude-opus-4-0", ReasoningEffort::One, std::nullopt,
       R"("max_tokens":32000,"stream":true,"thinking":{"type":"enabled","budget_tokens":2000}})"},
      {"claude-opus-4-6", ReasoningEffort::Two, 500,
       R"("max_tokens":500,"stream":true,"thinking":{"type":"adaptive"}})"},
      {"claude-sonnet-4-0", std::nullopt, 200000, R"("max_tokens":64000,"stream":true})"},
      {"claude-opus-4-6", std::nullopt, std::nullopt, R"("max_tokens":128000,"stream":true})"},
      {"some-new-model", std::nullopt, std::nullopt, R"("max_tokens":4096,"stream":true})"},
      // The service refuses a limit below 1: it is left out and the ceiling stays.
      {"claude-sonnet-4-0", std::nullopt, 0, R"("max_tokens":64000,"stream":true})"},
      {"claude-opus-4-1", ReasoningEffort::One, -5,
       R"("max_tokens":32000,"stream":true,"thinking":{"type":"enabled","budget_tokens":2000}})"},
  };
  for (const auto& c : cases) {
    auto request = asking(c.model, {user("x")});
    request.reasoning_effort = c.effort;
    request.output_token_limit = c.limit;
    // The model name is printed on failure, since one loop runs all the cases.
    EXPECT_EQ(settings_of(request), c.settings) << c.model;
  }
}

TEST(AnthropicRequest, SamplingValuesAreClampedAndLeftOutBesideThinking) {
  struct Case {
    std::optional<double> temperature;
    std::optional<double> top_p;
    std::optional<std::int64_t> top_k;
    std::optional<ReasoningEffort> effort;
    std::string settings;
  };
  // The model "m" is in neither table, so the ceiling is 4096 and thinking has a budget of 2000,
  // which needs no raise. The last case shows the order of the steps: 1.4 is clamped to 1.0 first
  // and so survives beside thinking.
  const Case cases[] = {
      {1.7, 0.5, -3, std::nullopt, R"("max_tokens":4096,"stream":true,"temperature":1.0,"top_p":0.5,"top_k":0})"},
      {-0.5, 1.5, 40, std::nullopt, R"("max_tokens":4096,"stream":true,"temperature":0.0,"top_p":1.0,"top_k":40})"},
      // The service refuses top p, top k and any temperature but 1 beside thinking.
      {0.3, 0.5, 5, ReasoningEffort::One,
       R"("max_tokens":4096,"stream":true,"thinking":{"type":"enabled","budget_tokens":2000}})"},
      {1.4, std::nullopt, std::nullopt, ReasoningEffort::One,
       R"("max_tokens":4096,"stream":true,"thinking":{"type":"enabled","budget_tokens":2000},"temperature":1.0})"},
  };
  for (const auto& c : cases) {
    auto request = asking("m", {user("x")});
    request.temperature = c.temperature;
    request.top_p = c.top_p;
    request.top_k = c.top_k;
    request.reasoning_effort = c.effort;
    // The builder reads neither penalty. Both are set in each case to show that they leave no
    // trace in the body.
    request.presence_penalty = 0.5;
    request.frequency_penalty = 0.5;
    EXPECT_EQ(settings_of(request), c.settings);
  }
  auto request = asking("m", {user("x")});
  // The quotes inside the prompt must come out escaped, or the body would not be valid JSON.
  request.system_prompt = SharedString("Be \"brief\".");
  EXPECT_EQ(settings_of(request), R"("max_tokens":4096,"stream":true,"system":"Be \"brief\"."})");
}

TEST(AnthropicRequest, MessagesKeepTheirTextAndImagesAndEmptyOnesAreLeftOut) {
  // Four kinds of outcome in one message: the text is kept, the first file becomes an image, the
  // link vanishes and the last file becomes a document. The files are given without a media type,
  // so the expected types have to come from the data.
  auto parts = xcontent::Content::parts({
      xcontent::Part::text("What is this?"),
      xcontent::Part{xcontent::Part::Base64File{SharedString("iVBORw0KGgoAAAANSUhEUg==")}},  // PNG data
      xcontent::Part::link(xcontent::Link{SharedString("https://a.test"), SharedString("page")}),
      xcontent::Part{xcontent::Part::Base64File{SharedString("JVBERi0xLjQK")}},  // a PDF
  });
  // Holds nothing but a file given by path, which yields no part to send, so its whole message is
  // expected to disappear.
  auto only_files = xcontent::Content::parts({xcontent::Part::file(
      xcontent::File{SharedString("/tmp/a.txt"), SharedString("a.txt"), xcontent::FileType::PDF})});
  // Four messages go in and two come out: the empty reply and the message with only a file are
  // gone. The "msg_1" of the last message must not show up in the body either.
  EXPECT_EQ(body_of(asking("m", {user("first"), reply(""), UserMessage{only_files},
                                 AssistantMessage{parts, SharedString("msg_1")}})),
            R"({"model":"m","messages":[{"role":"user","content":"first"},{"role":"assistant","content":[)"
            R"({"type":"text","text":"What is this?"},)"
            R"({"type":"image","source":{"type":"base64","media_type":"image/png","data":"iVBORw0KGgoAAAANSUhEUg=="}},)"
            R"({"type":"document","source":{"type":"base64","media_type":"application/pdf","data":"JVBERi0xLjQK"}}]}],)"
            R"("max_tokens":4096,"stream":true})");
}

TEST(AnthropicRequest, TheDebugFormShortensBase64Data) {
  // The data is 404 characters long with its prefix. The diagnostic text is expected to show the
  // first 16, the prefix and 12 of the letters, followed by dots.
  std::string data(400, 'A');
  auto parts = xcontent::Content::parts({xcontent::Part{xcontent::Part::Base64File{SharedString("/9j/" + data)}}});
  std::string debug = debug_text(build_anthropic_request(asking("m", {UserMessage{parts}})));
  EXPECT_NE(debug.find(R"(data: "/9j/AAAAAAAAAAAA...")"), std::string::npos) << debug;
  // Looks for the full run of 400 letters, which would be found if the data were also printed in
  // full elsewhere.
  EXPECT_EQ(debug.find(data), std::string::npos);
  // Searching backwards from position 0 can match only at the very start, so this tests the prefix
  // of the text.
  EXPECT_EQ(debug.rfind("Request { model: \"m\"", 0), 0u) << debug;
}

}  // namespace
}  // namespace ai::provider::anthropic::xrequest
