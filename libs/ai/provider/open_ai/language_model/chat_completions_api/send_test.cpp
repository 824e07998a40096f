// The five chat-completions providers end to end: the dispatch builds and posts each one's
// request through the real HTTP client to a loopback server, and the streamed reply comes back
// as items.
#include "ai/provider/open_ai/language_model/chat_completions_api/send.h"

#include <gtest/gtest.h>

#include "ai/test_support/converse.h"
#include "ai/test_support/run_task.h"
#include "http-client/test_support/http2_server.h"

namespace ai::provider::open_ai::chat_completions_api {
namespace {

using language_model::LanguageModelRequest;
using test::ask;
using test::LoopbackServer;
using test::Reply;
using test::run_task;
using xcontent::Content;

// One provider and what its request must look like on the wire, so that a single test body can
// serve them all.
struct Arm {
  ProviderKind kind;
  std::string model_id;
  std::string sent_model;  // as the body carries it
  bool sends_key;
  // Covers the system message and "reasoning_effort" together: when false, the expected body has
  // neither, even though the conversation sets both.
  bool sends_system_and_reasoning;
};

// LM Studio is the one arm that sends no key. Vercel is the one whose model id differs from the
// name sent: "VZeroOnePointFiveMedium" goes out as "v0-1.5-md".
const std::vector<Arm> kArms = {
    {ProviderKind::XAI, "grok-4", "grok-4", true, true},
    {ProviderKind::DeepSeek, "deepseek-reasoner", "deepseek-reasoner", true, true},
    {ProviderKind::GithubCopilot, "claude-sonnet-4.5", "claude-sonnet-4.5", true, true},
    {ProviderKind::LMStudio, "qwen/qwen3-8b", "qwen/qwen3-8b", false, true},
    {ProviderKind::Vercel, "VZeroOnePointFiveMedium", "v0-1.5-md", true, false},
};

// The key defaults to one every keyed arm accepts.
Provider provider_at(ProviderKind kind, const LoopbackServer& server, std::optional<std::string> key = "sk-test",
                     std::string suffix = "") {
  return test::provider_at(kind, server, std::move(key), std::move(suffix));
}

// The settings are chosen so that their conversion shows in the body: temperature 0.7 is sent as
// 1.4, presence penalty -0.25 as -0.5 and effort `Two` as "medium". `top_k` and the assistant
// message's id are set as well, to show that neither is sent.
LanguageModelRequest conversation(std::string model_id) {
  LanguageModelRequest request;
  request.model_id = SharedString(model_id);
  request.system_prompt = SharedString("be brief");
  request.reasoning_effort = language_model::ReasoningEffort::Two;
  request.temperature = 0.7;
  request.presence_penalty = -0.25;
  request.output_token_limit = 256;
  request.top_k = 5;
  request.messages = {language_model::UserMessage{Content::text("Hi")},
                      language_model::AssistantMessage{Content::text("Hello!"), SharedString("chatcmpl-1")},
                      language_model::UserMessage{Content::text("Say \"w\xC3\xB6rld\"")}};
  return request;
}

// Ends its lines with CR LF, while the last two events of `kReply` use a bare LF, so one reply
// covers both line endings. There is no finish reason, so a body made of these chunks alone counts
// as incomplete.
std::string chunk_line(std::string_view delta) {
  return R"(data: {"id":"chatcmpl-2","object":"chat.completion.chunk","created":1,"model":"m","choices":[{"index":0,"delta":)" +
         std::string(delta) + "}]}\r\n\r\n";
}

// Gives exactly two items, "wö" and "rld". The chunk with only a role and the final one with
// "stop" and usage add none.
const std::string kReply =
    chunk_line(R"({"role":"assistant"})") + chunk_line(R"({"content":"w\u00f6"})") +
    chunk_line(R"({"content":"rld"})") +
    R"(data: {"choices":[{"index":0,"delta":{},"finish_reason":"stop"}],"usage":{"prompt_tokens":5,"completion_tokens":2,"total_tokens":7}})"
    "\n\n"
    "data: [DONE]\n\n";

TEST(ChatCompletionsProviders, EachStreamsTheConversationItWasSent) {
  for (const auto& arm : kArms) {
    // Pieces of three bytes cut through field names, escapes and line ends, so the client and the
    // decoder together must rebuild lines from fragments.
    for (std::size_t piece : {0, 3}) {
      LoopbackServer server;
      server.reply("/v1/chat/completions",
                   test::streamed(test::split(kReply, piece)).with_header("Content-Type", "text/event-stream"));
      // A base URL ending in "/" is joined without a second one.
      auto items = run_task(ask(provider_at(arm.kind, server, "sk-test", "/"), conversation(arm.model_id)));
      // Stops the test here on failure, since the next line dereferences the result.
      ASSERT_TRUE(items) << kind_name(arm.kind) << ": " << items.error().message();
      EXPECT_EQ(*items, (std::vector<std::string>{"w\xC3\xB6", "rld"})) << kind_name(arm.kind);

      auto received = server.requests();
      // Guards the indexing below and also shows that one question leads to one request, with
      // nothing sent twice.
      ASSERT_EQ(received.size(), 1u);
      EXPECT_EQ(received[0].method, "POST");
      EXPECT_EQ(received[0].target, "/v1/chat/completions");
      EXPECT_EQ(received[0].headers.get_all("Content-Type"), std::vector<std::string_view>{"application/json"});
      EXPECT_EQ(test::header(received[0], "Authorization"), arm.sends_key ? "Bearer sk-test" : "<none>")
          << kind_name(arm.kind);
      std::string messages = R"({"role":"user","content":"Hi"},{"role":"assistant","content":"Hello!"},)"
                             R"({"role":"user","content":"Say \"w)"
                             "\xC3\xB6"
                             R"(rld\""})";
      // The body is compared as one string, so the order of the keys counts as much as their
      // values. Moving a field in the request writer breaks this test even though the JSON would
      // mean the same.
      std::string expected = arm.sends_system_and_reasoning
                                 ? R"({"model":")" + arm.sent_model +
                                       R"(","messages":[{"role":"system","content":"be brief"},)" + messages +
                                       R"(],"reasoning_effort":"medium",)"
                                 : R"({"model":")" + arm.sent_model + R"(","messages":[)" + messages + "],";
      expected += R"("stream":true,"max_completion_tokens":256,"temperature":1.4,"presence_penalty":-0.5})";
      EXPECT_EQ(received[0].body, expected) << kind_name(arm.kind);
    }
  }
}

// The services are reached over HTTPS and HTTP/2: a turned-away stream is sent again and the
// reply still streams.
TEST(ChatCompletionsProviders, AConversationStreamsOverHttpsAndHttp2ThroughARefusedStream) {
  auto certificates = http_client::test::make_test_certificates();
  http_client::test::Http2Server server(certificates);
  server.reply("/v1/chat/completions", {200, kReply, {{"content-type", "text/event-stream"}}, nullptr});
  // Refuses the first request only. The second attempt gets the reply set up above.
  server.refuse("/v1/chat/completions", 1, http_client::test::Http2Server::Refusal::RefusedStream);
  http_client_default::DefaultHttpClient::Options options{
      test::kTestUserAgent, std::chrono::seconds(20),
      [](std::string_view) -> std::optional<std::string> { return std::nullopt; }};
  // Lets the client accept the certificate made for this test. It has to be set before `options`
  // is moved into the client below.
  options.trusted_roots_pem = certificates.authority_pem;
  // Built here and not through `provider_at`, because this provider needs a client with its own
  // trusted root.
  auto provider = Provider::with_defaults(ProviderKind::DeepSeek,
                                          std::make_shared<http_client_default::DefaultHttpClient>(std::move(options)));
  provider.set_api_url(SharedString(server.url("")));
  provider.set_api_key(SharedString("sk-test"));

  auto items = run_task(ask(provider, conversation("deepseek-chat")));
  ASSERT_TRUE(items) << items.error().message();
  EXPECT_EQ(*items, (std::vector<std::string>{"w\xC3\xB6", "rld"}));
  auto received = server.requests();
  // One refused attempt and one repeat. A count of one would mean that the refusal was not
  // retried, and three that it was retried too often.
  ASSERT_EQ(received.size(), 2u);
  EXPECT_TRUE(received[0].refused);
  EXPECT_EQ(received[1].scheme, "https");
  // The body was moved into the first attempt, so the sending side must keep it intact for the
  // repeat.
  EXPECT_EQ(received[1].body, received[0].body) << "the same body again";
  EXPECT_EQ(received[1].headers.get_all("authorization"), std::vector<std::string_view>{"Bearer sk-test"});
}

TEST(ChatCompletionsProviders, AMissingKeyFailsBeforeAnythingIsSent) {
  struct Case {
    ProviderKind kind;
    std::string model_id;
    std::string message;
  };
  // The xAI, DeepSeek and Vercel rows pair the missing key with a model id that is also refused.
  // The message about the key shows that the key is checked first. The last row turns this round
  // for GitHub Copilot, where the model's error wins.
  const std::vector<Case> cases = {
      {ProviderKind::XAI, "not-a-grok", "provide your xAI API key in the settings to continue"},
      {ProviderKind::DeepSeek, "not-deepseek", "provide your DeepSeek API key in the settings to continue"},
      {ProviderKind::Vercel, "v0-1.5-md", "provide your Vercel API key in the settings to continue"},
      {ProviderKind::GithubCopilot, "gpt-5", "Provide your GitHub Copilot API key in settings to continue"},
      // Copilot checks the model before the key.
      {ProviderKind::GithubCopilot, "gpt-5.4-pro", "api request should be valid"},
  };
  for (const auto& [kind, model_id, message] : cases) {
    LoopbackServer server;
    auto items = run_task(ask(provider_at(kind, server, std::nullopt), conversation(model_id)));
    ASSERT_FALSE(items) << model_id;
    EXPECT_EQ(items.error().message(), message);
    // The failure comes from the checks before sending, so the server must not have seen a
    // request.
    EXPECT_TRUE(server.requests().empty());
  }
  // An empty key is a key, sent as it is; LM Studio takes none at all.
  for (auto [kind, key] : {std::pair{ProviderKind::XAI, std::optional<std::string>("")},
                           std::pair{ProviderKind::LMStudio, std::optional<std::string>()}}) {
    LoopbackServer server;
    server.reply("/v1/chat/completions", Reply::text(kReply));
    // LM Studio is also given an empty model id and must still send, as it has no fixed list to
    // check against.
    auto items = run_task(ask(provider_at(kind, server, key), conversation(kind == ProviderKind::XAI ? "grok-3" : "")));
    ASSERT_TRUE(items) << items.error().message();
    EXPECT_EQ(test::header(server.requests().at(0), "Authorization"),
              kind == ProviderKind::XAI ? "Bearer" : "<none>");  // the server drops the trailing blank
  }
}

TEST(ChatCompletionsProviders, AModelOutsideTheProvidersListIsRefusedUnsent) {
  struct Case {
    ProviderKind kind;
    std::string model_id;
    std::string cause;
  };
  // Ids are matched exactly: a capital letter or a trailing blank is enough to be refused.
  // Vercel's list holds its variant names, so "v0-1.5-md", the name that is sent to the service,
  // is not accepted as an id.
  const std::vector<Case> cases = {
      {ProviderKind::XAI, "Grok-4", "model id should be valid"},
      {ProviderKind::XAI, "grok-4 ", "model id should be valid"},
      {ProviderKind::DeepSeek, "deepseek-coder", "model id should be valid"},
      {ProviderKind::Vercel, "v0-1.5-md", "Matching variant not found"},
      {ProviderKind::GithubCopilot, "o1-pro", "model id should be valid"},
  };
  for (const auto& [kind, model_id, cause] : cases) {
    LoopbackServer server;
    // The default key is present here, so the model id is the only thing left to fail.
    auto items = run_task(ask(provider_at(kind, server), conversation(model_id)));
    ASSERT_FALSE(items) << model_id;
    EXPECT_EQ(items.error().message(), "api request should be valid");
    // The outer message is the same for each provider. Only the cause tells Vercel's failed lookup
    // from the others.
    EXPECT_EQ(items.error().causes(), std::vector<std::string>{cause});
    EXPECT_TRUE(server.requests().empty());
  }
}

TEST(ChatCompletionsProviders, AnErrorStatusFailsWithWhatTheServiceSaid) {
  struct Case {
    ProviderKind kind;
    std::string model_id;
    int status;
    std::string body;
    std::string message;
  };
  // Three kinds of error body appear: an object under "error" whose message is taken, a plain
  // string under "error" which is taken as it is, and a body that is not JSON, for which the
  // status line "502 Bad Gateway" stands in. In the xAI row "bad model" is chosen over the text
  // under "code".
  const std::vector<Case> cases = {
      {ProviderKind::GithubCopilot, "gpt-5", 401, R"({"error":{"message":"Bad credentials","code":401,"type":"auth"}})",
       "Bad credentials"},
      {ProviderKind::Vercel, "VZeroOnePointFiveLarge", 429, R"({"error":{"message":"slow down"}})", "slow down"},
      {ProviderKind::XAI, "grok-3", 400, R"({"code":"Client specified an invalid argument","error":"bad model"})",
       "bad model"},
      {ProviderKind::LMStudio, "m", 404, R"({"error":"model not loaded"})", "model not loaded"},
      {ProviderKind::DeepSeek, "deepseek-chat", 502, "<html>Bad gateway</html>", "502 Bad Gateway"},
      // The services that answer {"error": "..."} send an error object for some failures.
      {ProviderKind::DeepSeek, "deepseek-chat", 402,
       R"({"error":{"message":"Insufficient Balance","type":"unknown_error","param":null,"code":"invalid_request_error"}})",
       "Insufficient Balance"},
      {ProviderKind::LMStudio, "m", 400,
       R"({"error":{"message":"Model 'm' is not loaded","type":"invalid_request_error","param":"model","code":"model_not_found"}})",
       "Model 'm' is not loaded"},
  };
  for (const auto& [kind, model_id, status, body, message] : cases) {
    LoopbackServer server;
    server.reply("/v1/chat/completions", Reply::text(body, status));
    auto items = run_task(ask(provider_at(kind, server), conversation(model_id)));
    // With an error status the whole call fails and there is no stream. Contrast the replies with
    // status 200 below, whose errors arrive as items.
    ASSERT_FALSE(items) << body;
    EXPECT_EQ(items.error().message(), message);
  }
}

// Every way a reply may end, as the user sees it: the text that came, then the reply's error when it
// failed, stopped early, was cut short or was no event stream at all.
TEST(ChatCompletionsProviders, EveryReplyShapeEndsWithWhatTheUserMustSee) {
  const std::string cut = "error: Unexpected error: the reply ended before it was complete";
  const std::string not_a_stream = "error: Unexpected error: the reply is not an event stream (200 OK)";
  const std::string text = chunk_line(R"({"content":"Hel"})");
  // Each shape is a name, a body and the items expected from it. An error chunk completes the
  // reply, so no second error about an early end follows it. Keep-alives alone do make an event
  // stream, so they count as cut short, while an HTML page or an empty body is reported as no
  // event stream. A plain JSON error body still gives the service's own message.
  const std::vector<test::ReplyShape> shapes = {
      {"complete", text + "data: [DONE]\n\n", {"Hel"}},
      {"finished without [DONE]",
       text + R"(data: {"choices":[{"index":0,"delta":{},"finish_reason":"length"}]})"
              "\n\n",
       {"Hel"}},
      {"error chunk mid-stream",
       text + R"(data: {"error":{"message":"Rate limit reached for requests","code":429}})"
              "\n\n",
       {"Hel", "error: Rate limit reached for requests"}},
      {"no closing event", text, {"Hel", cut}},
      {"keep-alives alone", ": keep-alive\n\n: keep-alive\n\n", {cut}},
      {"bare data lines", "data:\n\n" + text + "data: \n\n" + "data: [DONE]\n\n", {"Hel"}},
      {"JSON body",
       R"({"error":{"message":"Insufficient Balance","type":"unknown_error"}})",
       {"error: Insufficient Balance"}},
      {"HTML page", "<html><body>Log in to the portal</body></html>", {not_a_stream}},
      {"empty body", "", {not_a_stream}},
      {"oversized line",
       text + test::oversized_line("data: "),
       {"Hel", "error: Unexpected error: a line of the reply is longer than 64 MiB"}},
  };
  test::expect_reply_items(ProviderKind::DeepSeek, "sk-test", "/v1/chat/completions", conversation("deepseek-chat"),
                           shapes);
}

TEST(ChatCompletionsProviders, ACutStreamEndsWithAnErrorItem) {
  LoopbackServer server;
  // The connection is cut inside the second data line, after one complete chunk, and the pieces of
  // four bytes do not line up with the events.
  server.reply("/v1/chat/completions",
               test::streamed(test::split(chunk_line(R"({"content":"half"})") + "data: {\"choi", 4)).cut());
  auto items = run_task(ask(provider_at(ProviderKind::DeepSeek, server), conversation("deepseek-chat")));
  // The call itself succeeds because the reply had already begun. The loss of the connection shows
  // up only as the second item.
  ASSERT_TRUE(items) << items.error().message();
  ASSERT_EQ(items->size(), 2u);
  EXPECT_EQ((*items)[0], "half");
  // `rfind` with position 0 can match only at the start, which makes this a prefix test. The cause
  // after the prefix is left open and printed if the check fails.
  EXPECT_EQ((*items)[1].rfind("error: Unexpected error: ", 0), 0u) << (*items)[1];
}

}  // namespace
}  // namespace ai::provider::open_ai::chat_completions_api
