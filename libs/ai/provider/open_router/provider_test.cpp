/*
 * Drives the whole provider against a loopback server and checks both sides: the request the
 * server received and the items the user would see. Two kinds of failure are kept apart: an error
 * known before streaming fails the task, while one found in a reply already accepted arrives as a
 * last item beginning with "error: ", after the text received so far.
 */
#include "ai/provider/open_router/provider.h"

#include <gtest/gtest.h>

#include "ai/test_support/converse.h"
#include "ai/test_support/run_task.h"

namespace ai::provider::open_router {
namespace {

using language_model::LanguageModelRequest;
using test::ask;
using test::LoopbackServer;
using test::Reply;
using test::run_task;

Provider open_router_at(const LoopbackServer& server, std::optional<std::string> key = "sk-or-v1-test") {
  return test::provider_at(ProviderKind::OpenRouter, server, std::move(key));
}

// Holds several things the mapping must leave out: a system prompt, a negative limit and an empty
// assistant turn between two user turns.
LanguageModelRequest conversation() {
  LanguageModelRequest request;
  request.model_id = SharedString("openai/gpt-5-mini");
  request.system_prompt = SharedString("not sent");
  request.temperature = 0.7;
  request.output_token_limit = -1;
  request.messages = {language_model::UserMessage{xcontent::Content::text("Hi")},
                      language_model::AssistantMessage{xcontent::Content::text(""), std::nullopt},
                      language_model::UserMessage{xcontent::Content::text("Again")}};
  return request;
}

// The text is spliced into the JSON unescaped, so callers must pass nothing with quotes,
// backslashes or line breaks.
std::string line(std::string_view content) {
  return test::data_line(R"({"id":"gen-1","created":1762000000,"model":"openai/gpt-5-mini","choices":)"
                         R"([{"index":0,"delta":{"role":"assistant","content":")" +
                         std::string(content) + R"("}}]})");
}

TEST(OpenRouterProvider, StreamsTheConversationItSent) {
  LoopbackServer server;
  // The leading line is an event-stream comment and the last one the end mark; neither may show up
  // as an item.
  const std::string body = ": OPENROUTER PROCESSING\n\n" + line("Hel") + line("lo") + "data: [DONE]\n\n";
  server.reply("/api/v1/chat/completions", test::streamed(test::split(body, 9)));
  auto items = run_task(ask(open_router_at(server), conversation()));
  ASSERT_TRUE(items) << items.error().message();
  EXPECT_EQ(*items, (std::vector<std::string>{"Hel", "lo"}));
  auto received = server.requests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].target, "/api/v1/chat/completions");
  EXPECT_EQ(test::header(received[0], "Content-Type"), "application/json");
  EXPECT_EQ(test::header(received[0], "Authorization"), "Bearer sk-or-v1-test");
  // With the empty assistant turn gone, the two user turns stand next to each other and are not
  // merged.
  EXPECT_EQ(received[0].body,
            R"({"model":"openai/gpt-5-mini","messages":[{"role":"user","content":"Hi"},)"
            R"({"role":"user","content":"Again"}],"stream":true,"temperature":0.7,"usage":{"include":false}})");
}

TEST(OpenRouterProvider, AMissingKeyFailsUnsent) {
  LoopbackServer server;
  auto items = run_task(ask(open_router_at(server, std::nullopt), conversation()));
  ASSERT_FALSE(items);
  EXPECT_EQ(items.error().message(), "provide your Open Router API key in the settings to continue");
  EXPECT_TRUE(server.requests().empty());
}

TEST(OpenRouterProvider, ErrorBodiesWithNumericCodesGiveTheServicesMessage) {
  struct Case {
    int status;
    std::string body;
    std::string message;
  };
  // The code may be a number or a string such as `rate_limited`; the message is found either way.
  // A body that is not JSON falls back to the status line, even though it is labelled as JSON.
  const std::vector<Case> cases = {
      {401, R"({"error":{"message":"No auth credentials found","code":401}})", "No auth credentials found"},
      {402, R"({"error":{"message":"Insufficient credits","code":402,"metadata":{"balance":0}}})",
       "Insufficient credits"},
      {429, R"({"error":{"code":"rate_limited","message":"Rate limit exceeded"},"user_id":"u"})",
       "Rate limit exceeded"},
      {503, "upstream unavailable", "503 Service Unavailable"},
  };
  for (const auto& [status, body, message] : cases) {
    LoopbackServer server;
    server.reply("/api/v1/chat/completions", Reply::text(body, status).with_header("Content-Type", "application/json"));
    auto items = run_task(ask(open_router_at(server), conversation()));
    ASSERT_FALSE(items) << body;
    EXPECT_EQ(items.error().message(), message);
  }
}

// Every way a reply may end, as the user sees it.
TEST(OpenRouterProvider, EveryReplyShapeEndsWithWhatTheUserMustSee) {
  // Its empty delta must add no item: just "Hel" and the error are expected.
  const std::string failing =
      R"({"id":"gen-1","object":"chat.completion.chunk","created":1762000000,"model":"openai/gpt-5-mini",)"
      R"("provider":"OpenAI","error":{"code":502,"message":"Upstream error from OpenAI: The server is overloaded"},)"
      R"("choices":[{"index":0,"delta":{"content":""},"finish_reason":"error"}]})";
  // Without the closing event even intact text is followed by an error, since the reply may have
  // been cut short. The HTML page is refused though its status is 200.
  const std::vector<test::ReplyShape> shapes = {
      {"complete", line("Hel") + "data: [DONE]\n\n", {"Hel"}},
      {"error chunk mid-stream",
       line("Hel") + test::data_line(failing),
       {"Hel", "error: Upstream error from OpenAI: The server is overloaded"}},
      {"no closing event",
       ": OPENROUTER PROCESSING\n\n" + line("Hel"),
       {"Hel", "error: Unexpected error: the reply ended before it was complete"}},
      {"bare data lines", "data:\n\n" + line("Hel") + "data: [DONE]\n\n", {"Hel"}},
      {"JSON body", R"({"error":{"message":"Key limit exceeded","code":403}})", {"error: Key limit exceeded"}},
      {"HTML page", "<html>Cloudflare</html>", {"error: Unexpected error: the reply is not an event stream (200 OK)"}},
      {"oversized line",
       line("Hel") + test::oversized_line("data: "),
       {"Hel", "error: Unexpected error: a line of the reply is longer than 64 MiB"}},
  };
  test::expect_reply_items(ProviderKind::OpenRouter, "sk-or-v1-test", "/api/v1/chat/completions", conversation(),
                           shapes);
}

TEST(OpenRouterProvider, ACutStreamEndsWithAnErrorItem) {
  LoopbackServer server;
  // The last event breaks off inside its JSON and the stream is cut, yet the text before it is
  // still delivered.
  server.reply("/api/v1/chat/completions", test::streamed(test::split(line("partial") + "data: {\"id\"", 6)).cut());
  auto items = run_task(ask(open_router_at(server), conversation()));
  ASSERT_TRUE(items) << items.error().message();
  ASSERT_EQ(items->size(), 2u);
  EXPECT_EQ((*items)[0], "partial");
  // Searching at position 0 alone makes this a prefix test; the rest of the message is left open.
  EXPECT_EQ((*items)[1].rfind("error: Unexpected error: ", 0), 0u) << (*items)[1];
}

}  // namespace
}  // namespace ai::provider::open_router
