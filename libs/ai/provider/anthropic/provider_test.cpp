#include "ai/provider/anthropic/provider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/provider/provider.h"
#include "ai/test_support/converse.h"
#include "ai/test_support/run_task.h"

namespace ai::provider::anthropic {
namespace {

using language_model::LanguageModelRequest;
using language_model::LanguageModelResponseStream;
using language_model::UserMessage;
using test::LoopbackServer;
using test::Reply;

struct AnthropicFixture : test::ProviderAtLoopback {
  explicit AnthropicFixture(std::optional<std::string> key = "sk-ant-test", std::string suffix = "")
      : ProviderAtLoopback(ProviderKind::Anthropic, std::move(key), std::move(suffix)) {}
};

LanguageModelRequest asking(std::string_view text) { return test::asking("claude-haiku-4-5", text); }

std::string event(std::string_view type, std::string_view json) {
  return "event: " + std::string(type) + "\ndata: " + std::string(json) + "\n\n";
}

const std::string kTranscript =
    event(
        "message_start",
        R"({"type":"message_start","message":{"id":"msg_1","type":"message","role":"assistant","model":"claude-haiku-4-5","content":[],"stop_reason":null,"stop_sequence":null,"usage":{"input_tokens":12,"output_tokens":1}}})") +
    event("content_block_start",
          R"({"type":"content_block_start","index":0,"content_block":{"type":"text","text":""}})") +
    event("content_block_delta",
          R"({"type":"content_block_delta","index":0,"delta":{"type":"text_delta","text":"Hello"}})") +
    event("content_block_delta",
          R"({"type":"content_block_delta","index":0,"delta":{"type":"text_delta","text":", world."}})") +
    event("content_block_stop", R"({"type":"content_block_stop","index":0})") +
    event(
        "message_delta",
        R"({"type":"message_delta","delta":{"stop_reason":"end_turn","stop_sequence":null},"usage":{"output_tokens":5}})") +
    event("message_stop", R"({"type":"message_stop"})");

TEST(AnthropicDispatch, AConversationStreamsEndToEndThroughTheHttpClient) {
  for (std::size_t size : {0, 1, 5, 200}) {
    AnthropicFixture fixture;
    fixture.server.reply(
        "/v1/messages",
        test::streamed(test::split(kTranscript, size)).with_header("Content-Type", "text/event-stream; charset=utf-8"));
    auto request = asking("hi");
    request.system_prompt = SharedString("Be brief.");
    request.reasoning_effort = language_model::ReasoningEffort::Two;
    auto items = test::run_task(test::ask(fixture.provider, std::move(request), test::describe_text));
    ASSERT_TRUE(items) << items.error().message();
    EXPECT_EQ(*items, (std::vector<std::string>{"text:", "text:", "text:Hello", "text:, world."})) << size;

    auto received = fixture.server.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].target, "/v1/messages");
    EXPECT_EQ(received[0].headers.get_all("Content-Type"), std::vector<std::string_view>{"application/json"});
    EXPECT_EQ(test::header(received[0], "anthropic-version"), "2023-06-01");
    EXPECT_EQ(test::header(received[0], "x-api-key"), "sk-ant-test");
    EXPECT_EQ(test::header(received[0], "Authorization"), "<none>");
    EXPECT_EQ(received[0].body,
              R"({"model":"claude-haiku-4-5","messages":[{"role":"user","content":"hi"}],"max_tokens":64000,)"
              R"("stream":true,"thinking":{"type":"adaptive"},"system":"Be brief."})");
  }
}

TEST(AnthropicDispatch, FailuresBeforeTheStream) {
  {
    AnthropicFixture fixture(std::nullopt);
    auto items = test::run_task(test::ask(fixture.provider, asking("x"), test::describe_text));
    ASSERT_FALSE(items);
    EXPECT_EQ(items.error().message(), "provide your Anthropic API key in the settings to continue");
    EXPECT_TRUE(fixture.server.requests().empty());
  }
  struct Case {
    int status;
    std::string body;
    std::string message;
  };
  const Case cases[] = {
      {401,
       R"({"type":"error","error":{"type":"authentication_error","message":"invalid x-api-key"},"request_id":"req_1"})",
       "invalid x-api-key"},
      {529, R"({"type":"error","error":{"type":"overloaded_error","message":"Overloaded"}})", "Overloaded"},
      {400, R"({"type":"error","error":{"type":"invalid_request_error","message":"max_tokens: 64001 > 64000"}})",
       "max_tokens: 64001 > 64000"},
      {502, "<html>Bad gateway</html>", "502 Bad Gateway"},
  };
  for (const auto& c : cases) {
    AnthropicFixture fixture;
    fixture.server.reply("/v1/messages", test::streamed(test::split(c.body, 7), c.status));
    auto items = test::run_task(test::ask(fixture.provider, asking("x"), test::describe_text));
    ASSERT_FALSE(items) << c.status;
    EXPECT_EQ(items.error().message(), c.message);
    EXPECT_EQ(fixture.server.requests().size(), 1u);
  }
  // The endpoint is the stored URL and the path, joined as stored.
  AnthropicFixture fixture("k", "/base");
  fixture.server.reply("/base/v1/messages", Reply::text(kTranscript));
  auto items = test::run_task(test::ask(fixture.provider, asking("x"), test::describe_text));
  ASSERT_TRUE(items) << items.error().message();
  EXPECT_EQ(items->size(), 4u);
}

// Every way a reply may end, as the user sees it.
TEST(AnthropicDispatch, EveryReplyShapeEndsWithWhatTheUserMustSee) {
  const std::string text = event(
      "content_block_delta", R"({"type":"content_block_delta","index":0,"delta":{"type":"text_delta","text":"Hel"}})");
  const std::vector<test::ReplyShape> shapes = {
      {"complete", kTranscript, {"text:", "text:", "text:Hello", "text:, world."}},
      {"error event mid-stream",
       text +
           event("error",
                 R"({"type":"error","error":{"type":"overloaded_error","message":"Overloaded"},"request_id":"req_1"})"),
       {"text:Hel", "error:Overloaded"}},
      {"no closing event",
       text + event("message_delta", R"({"type":"message_delta","delta":{"stop_reason":"end_turn"},"usage":{}})"),
       {"text:Hel", "error:Unexpected error: the reply ended before it was complete"}},
      {"bare data lines", "data:\n\n" + kTranscript, {"text:", "text:", "text:Hello", "text:, world."}},
      {"JSON body",
       R"({"type":"error","error":{"type":"invalid_request_error","message":"Your credit balance is too low to access the Anthropic API."}})",
       {"error:Your credit balance is too low to access the Anthropic API."}},
      {"HTML page",
       "<html>upstream connect error</html>",
       {"error:Unexpected error: the reply is not an event stream (200 OK)"}},
      {"oversized line",
       text + test::oversized_line("data: "),
       {"text:Hel", "error:Unexpected error: a line of the reply is longer than 64 MiB"}},
  };
  test::expect_reply_items(ProviderKind::Anthropic, "sk-ant-test", "/v1/messages", asking("x"), shapes,
                           test::describe_text);
}

TEST(AnthropicDispatch, ACutConnectionEndsTheStreamWithAnErrorItem) {
  AnthropicFixture fixture;
  fixture.server.reply(
      "/v1/messages",
      test::streamed({{event("content_block_delta",
                             R"({"type":"content_block_delta","index":0,"delta":{"type":"text_delta","text":"par"}})") +
                       "data: {\"type\":\"content_bl"}})
          .cut());
  auto items = test::run_task(test::ask(fixture.provider, asking("x"), test::describe_text));
  ASSERT_TRUE(items) << items.error().message();
  ASSERT_EQ(items->size(), 2u);
  EXPECT_EQ((*items)[0], "text:par");
  EXPECT_EQ((*items)[1].rfind("error:Unexpected error", 0), 0u) << (*items)[1];
}

}  // namespace
}  // namespace ai::provider::anthropic
