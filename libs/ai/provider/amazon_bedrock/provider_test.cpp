#include "ai/provider/amazon_bedrock/provider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/provider/provider.h"
#include "ai/test_support/converse.h"
#include "ai/test_support/event_stream_frame.h"
#include "ai/test_support/run_task.h"

namespace ai::provider::amazon_bedrock {
namespace {

using ai::language_model::LanguageModelRequest;
using ai::language_model::LanguageModelResponseStream;
using ai::language_model::UserMessage;
using test::LoopbackServer;
using test::Reply;

struct BedrockFixture : test::ProviderAtLoopback {
  explicit BedrockFixture(std::optional<std::string> key = "ABSK-test", std::string suffix = "")
      : ProviderAtLoopback(ProviderKind::AmazonBedrock, std::move(key), std::move(suffix)) {}
};

LanguageModelRequest asking(std::string_view text) { return test::asking("us.amazon.nova-pro-v1:0", text); }

const std::string kTranscript =
    test::event_frame("messageStart", R"({"role":"assistant"})") +
    test::event_frame("contentBlockDelta", R"({"contentBlockIndex":0,"delta":{"text":"Hello"}})") +
    test::event_frame("contentBlockDelta", R"({"contentBlockIndex":0,"delta":{"text":", world."}})") +
    test::event_frame("contentBlockStop", R"({"contentBlockIndex":0})") +
    test::event_frame("messageStop", R"({"stopReason":"end_turn"})") +
    test::event_frame("metadata", R"({"usage":{"inputTokens":3,"outputTokens":4},"metrics":{"latencyMs":120}})");

// The path as the server decodes it; the colon is sent percent-encoded.
const std::string kPath = "/model/us.amazon.nova-pro-v1:0/converse-stream";

TEST(BedrockDispatch, AConversationStreamsEndToEndThroughTheHttpClient) {
  for (std::size_t size : {0, 1, 11, 200}) {
    BedrockFixture fixture;
    fixture.server.reply(kPath, test::streamed(test::split(kTranscript, size))
                                    .with_header("Content-Type", "application/vnd.amazon.eventstream"));
    auto request = asking("hi");
    request.system_prompt = SharedString("Be brief.");
    auto items = test::run_task(test::ask(fixture.provider, std::move(request), test::describe_text));
    ASSERT_TRUE(items) << items.error().message();
    EXPECT_EQ(*items, (std::vector<std::string>{"text:Hello", "text:, world."})) << size;

    auto received = fixture.server.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].target, kPath);
    EXPECT_EQ(received[0].headers.get_all("Content-Type"), std::vector<std::string_view>{"application/json"});
    EXPECT_EQ(test::header(received[0], "Accept"), "application/json");
    EXPECT_EQ(test::header(received[0], "Authorization"), "Bearer ABSK-test");
    EXPECT_EQ(received[0].body,
              R"({"modelId":"us.amazon.nova-pro-v1:0","messages":[{"role":"user","content":[{"text":"hi"}]}],)"
              R"("system":[{"text":"Be brief."}],"inferenceConfig":{"maxTokens":5000}})");
  }
}

// Every way a reply may end, as the user sees it.
TEST(BedrockDispatch, EveryReplyShapeEndsWithWhatTheUserMustSee) {
  const std::string text = test::event_frame("contentBlockDelta", R"({"contentBlockIndex":0,"delta":{"text":"Hel"}})");
  std::string huge;  // a frame that says it is longer than any the service sends
  test::put_u32(huge, (16u << 20) + 1);
  test::put_u32(huge, 0);
  test::put_u32(huge, language_model::response::crc32(huge));
  const std::vector<test::ReplyShape> shapes = {
      {"complete", kTranscript, {"text:Hello", "text:, world."}},
      {"a stop reason of its own",
       text + test::event_frame("messageStop", R"({"stopReason":"model_context_window_exceeded"})"),
       {"text:Hel"}},
      {"exception mid-stream",
       text + test::exception_frame("modelStreamErrorException", R"({"message":"Model stream error"})"),
       {"text:Hel", "error:Bedrock model stream error: Model stream error"}},
      {"no closing event", text, {"text:Hel", "error:Unexpected error: the reply ended before it was complete"}},
      {"JSON body", R"({"message":"Model access is denied."})", {"error:Model access is denied."}},
      {"HTML page",
       "<html>Service Unavailable</html>",
       {"error:Unexpected error: the reply is not an event stream (200 OK)"}},
      {"oversized frame",
       text + huge,
       {"text:Hel", "error:Unexpected error: Invalid event stream: frame length 16777217 out of range"}},
  };
  test::expect_reply_items(ProviderKind::AmazonBedrock, "ABSK-test", kPath, asking("x"), shapes, test::describe_text);
}

TEST(BedrockDispatch, FailuresBeforeAndDuringTheStream) {
  {
    BedrockFixture fixture(std::nullopt);
    auto items = test::run_task(test::ask(fixture.provider, asking("x"), test::describe_text));
    ASSERT_FALSE(items);
    EXPECT_EQ(items.error().message(), "provide your Amazon Bedrock API key in the settings to continue");
    EXPECT_TRUE(fixture.server.requests().empty());
  }
  struct Case {
    int status;
    std::string body;
    std::string message;
  };
  const Case cases[] = {
      {403, R"({"message":"The security token included in the request is invalid."})",
       "The security token included in the request is invalid."},
      {400, R"({"Message":"Malformed input request"})", "Malformed input request"},
      {429, R"({"error":{"message":"Too many requests"}})", "Too many requests"},
      {500, R"({"message":""})", "500 Internal Server Error"},
      {502, "<html>Bad gateway</html>", "502 Bad Gateway"},
  };
  for (const auto& c : cases) {
    BedrockFixture fixture;
    fixture.server.reply(kPath, test::streamed(test::split(c.body, 4), c.status));
    auto items = test::run_task(test::ask(fixture.provider, asking("x"), test::describe_text));
    ASSERT_FALSE(items) << c.status;
    EXPECT_EQ(items.error().message(), c.message);
  }
  BedrockFixture fixture;
  std::string body = test::event_frame("contentBlockDelta", R"({"contentBlockIndex":0,"delta":{"text":"par"}})") +
                     test::exception_frame("throttlingException", R"({"message":"Too many tokens"})");
  fixture.server.reply(kPath, test::streamed({{body + body.substr(0, 30)}}).cut());
  auto items = test::run_task(test::ask(fixture.provider, asking("x"), test::describe_text));
  ASSERT_TRUE(items) << items.error().message();
  ASSERT_EQ(items->size(), 3u);
  EXPECT_EQ((*items)[0], "text:par");
  EXPECT_EQ((*items)[1], "error:Bedrock throttling: Too many tokens");
  EXPECT_EQ((*items)[2].rfind("error:Unexpected error", 0), 0u) << (*items)[2];
}

}  // namespace
}  // namespace ai::provider::amazon_bedrock
