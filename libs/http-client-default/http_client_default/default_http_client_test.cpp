#include "http-client-default/http_client_default/default_http_client.h"

#include <gtest/gtest.h>

#include <map>

#include "http-client/test_support/loopback_server.h"
#include "xruntime/runtime/runtime.h"

namespace http_client_default {
namespace {

using namespace std::chrono_literals;
using http_client::HttpBody;
using http_client::RedirectPolicy;
using http_client::Request;
using http_client::SendResult;
using http_client::test::block_on;
using http_client::test::Gate;
using http_client::test::LoopbackServer;
using http_client::test::Reply;

constexpr const char* kAgent = "Vantrel-Test/1.0";

Environment environment(std::map<std::string, std::string> variables = {}) {
  return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
    auto found = variables.find(std::string(name));
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

DefaultHttpClient client(std::map<std::string, std::string> variables = {},
                         std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
  return DefaultHttpClient(DefaultHttpClient::Options{kAgent, timeout, environment(std::move(variables))});
}

Request request(const std::string& url, std::optional<RedirectPolicy> policy = std::nullopt) {
  Request built;
  built.uri = *http_client::Uri::parse(url);
  built.redirect_policy = policy;
  return built;
}

SendResult send(http_client::HttpClient& http, Request built) {
  auto result = block_on(http.send(std::move(built)));
  if (!result) return vara::fail("the send did not complete");
  return std::move(*result);
}

vara::Result<std::string> read_all(HttpBody& body) {
  auto result = block_on(http_client::read_to_string(body));
  if (!result) return vara::fail("the body read did not complete");
  return std::move(*result);
}

// Reads chunks until `text` has arrived whole.
std::string read_until(HttpBody& body, std::string_view text) {
  std::string seen;
  while (seen.size() < text.size()) {
    auto chunk = block_on(body.next_chunk());
    if (!chunk || !*chunk || !**chunk) break;
    seen += ***chunk;
  }
  return seen;
}

TEST(DefaultHttpClient, StatusHeadersAndBody) {
  LoopbackServer server;
  server.reply("/v1/models", Reply::text("{\"data\":[]}", 201).with_header("X-Request-Id", "abc"));
  auto http = client();
  auto response = send(http, request(server.url("/v1/models?limit=2")));
  ASSERT_TRUE(response) << response.error().chain();
  EXPECT_EQ(response->status, 201);
  EXPECT_EQ(*response->headers.get("x-request-id"), "abc");
  EXPECT_TRUE(response->body.is_reader());
  EXPECT_EQ(read_all(response->body), "{\"data\":[]}");

  auto missing = send(http, request(server.url("/nothing")));
  ASSERT_TRUE(missing) << "a 404 is a response, not a failure";
  EXPECT_EQ(missing->status, 404);
  EXPECT_EQ(read_all(missing->body), "not found");

  auto received = server.requests();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].method, "GET");
  EXPECT_EQ(received[0].target, "/v1/models?limit=2");
  EXPECT_EQ(received[0].header("User-Agent"), kAgent);
  EXPECT_EQ(received[0].header("Accept"), "*/*");
}

TEST(DefaultHttpClient, RequestHeadersWinOverTheDefaults) {
  LoopbackServer server;
  server.reply("/", Reply::text("ok"));
  auto http = client();
  Request built = request(server.url("/"));
  built.headers.append("user-agent", "Own/2.0");
  built.headers.append("Accept", "application/json");
  built.headers.append("X-Many", "1");
  built.headers.append("X-Many", "2");
  ASSERT_TRUE(send(http, std::move(built)));
  const auto received = server.requests();
  const auto& headers = received.at(0).headers;
  EXPECT_EQ(headers.get_all("User-Agent"), std::vector<std::string_view>{"Own/2.0"});
  EXPECT_EQ(headers.get_all("Accept"), std::vector<std::string_view>{"application/json"});
  EXPECT_EQ(headers.get_all("X-Many").size(), 2u);
}

TEST(DefaultHttpClient, PostJsonSendsTheBodyWithOneContentType) {
  LoopbackServer server;
  server.reply("/v1/chat", Reply::text("{}"));
  auto http = client();
  auto response = block_on(http.post_json(server.url("/v1/chat"), HttpBody::bytes("{\"model\":\"m\"}")));
  ASSERT_TRUE(response && *response);
  auto received = server.requests().at(0);
  EXPECT_EQ(received.method, "POST");
  EXPECT_EQ(received.body, "{\"model\":\"m\"}");
  EXPECT_EQ(received.headers.get_all("Content-Type"), std::vector<std::string_view>{"application/json"});
  EXPECT_FALSE(received.header("Expect"));
}

TEST(DefaultHttpClient, StreamedRequestBodyIsSentFromItsReader) {
  struct Pieces final : http_client::BodyReader {
    std::vector<std::string> pieces{"first,", "second,", "third"};
    scheduler::Task<http_client::ChunkResult> next_chunk() override {
      if (pieces.empty()) return scheduler::Task<http_client::ChunkResult>::ready(std::nullopt);
      std::string piece = pieces.front();
      pieces.erase(pieces.begin());
      return scheduler::Task<http_client::ChunkResult>::ready(std::move(piece));
    }
  };
  LoopbackServer server;
  server.reply("/upload", Reply::text("stored"));
  auto http = client();
  Request built = request(server.url("/upload"));
  built.method = "PUT";
  built.body = HttpBody::reader(std::make_unique<Pieces>());
  auto response = send(http, std::move(built));
  ASSERT_TRUE(response) << response.error().chain();
  EXPECT_EQ(read_all(response->body), "stored");
  EXPECT_EQ(server.requests().at(0).method, "PUT");
  EXPECT_EQ(server.requests().at(0).body, "first,second,third");
}

TEST(DefaultHttpClient, BodyStreamsWhileTheServerIsStillSending) {
  LoopbackServer server;
  auto gate = std::make_shared<Gate>();
  // A recorded event stream, split at odd places.
  server.reply("/v1/stream", Reply::stream({{"data: {\"delta\":\"Hel"}, {"lo\"}\n\nda"}, {"ta: [DONE]\n\n", gate}})
                                 .with_header("Content-Type", "text/event-stream"));
  auto http = client();
  auto response = send(http, request(server.url("/v1/stream")));
  ASSERT_TRUE(response) << response.error().chain();
  EXPECT_EQ(*response->headers.get("Content-Type"), "text/event-stream");
  // These bytes can only have come before the server finished: it is held at the gate.
  EXPECT_EQ(read_until(response->body, "data: {\"delta\":\"Hello\"}\n\nda"), "data: {\"delta\":\"Hello\"}\n\nda");
  EXPECT_FALSE(gate->is_open());
  gate->open();
  EXPECT_EQ(read_all(response->body), "ta: [DONE]\n\n");
}

TEST(DefaultHttpClient, LargeBodyArrivesWholeAndInOrderThroughReceivePauses) {
  // Several times the client's receive buffer, so that receiving pauses and resumes; every 8-byte
  // block names its own position, so a lost or repeated piece shows.
  std::string large;
  for (int block = 0; large.size() < (6u << 20); ++block) large += fmt::format("{:07x}.", block);
  LoopbackServer server;
  server.reply("/download", Reply::text(large));
  auto http = client();
  auto response = send(http, request(server.url("/download")));
  ASSERT_TRUE(response) << response.error().chain();
  auto body = read_all(response->body);
  ASSERT_TRUE(body) << body.error().chain();
  EXPECT_EQ(body->size(), large.size());
  EXPECT_TRUE(*body == large);
}

TEST(DefaultHttpClient, CutConnectionFailsTheBodyReadOnce) {
  LoopbackServer server;
  server.reply("/v1/stream", Reply::stream({{"data: partial"}}).cut());
  auto http = client();
  auto response = send(http, request(server.url("/v1/stream")));
  ASSERT_TRUE(response) << response.error().chain();
  EXPECT_EQ(read_until(response->body, "data: partial"), "data: partial");
  auto failed = block_on(response->body.next_chunk());
  ASSERT_TRUE(failed);
  ASSERT_FALSE(*failed);
  EXPECT_EQ(failed->error().message(), "error reading a body from connection");
  EXPECT_FALSE(failed->error().causes().empty());
  auto after = block_on(response->body.next_chunk());
  ASSERT_TRUE(after && *after);
  EXPECT_FALSE(**after) << "after an error the body has ended";
}

TEST(DefaultHttpClient, TotalTimeoutCoversTheBody) {
  LoopbackServer server;
  auto never = std::make_shared<Gate>();  // opened only when the server shuts down
  server.reply("/slow", Reply::stream({{"first"}, {"never sent", never}}));
  auto http = client({}, 1500ms);
  auto response = send(http, request(server.url("/slow")));
  ASSERT_TRUE(response) << "the head arrives in time: " << response.error().chain();
  auto body = read_all(response->body);
  ASSERT_FALSE(body);
  EXPECT_EQ(body.error().message(), "error reading a body from connection");
  EXPECT_NE(body.error().chain().find("timed out"), std::string::npos) << body.error().chain();
}

TEST(DefaultHttpClient, TransportFailureIsARequestError) {
  std::string url;
  {
    LoopbackServer gone;
    url = gone.url("/");
  }
  auto http = client();
  auto response = send(http, request(url));
  ASSERT_FALSE(response);
  EXPECT_EQ(response.error().message().rfind("Request error, ", 0), 0u) << response.error().message();
}

// A chain "/hop/0" -> "/hop/1" -> ... -> "/hop/<redirects>", which answers 200.
void chain(LoopbackServer& server, int redirects) {
  for (int i = 0; i < redirects; ++i) {
    server.redirect("/hop/" + std::to_string(i), 302, "/hop/" + std::to_string(i + 1));
  }
  server.reply("/hop/" + std::to_string(redirects), Reply::text("arrived"));
}

TEST(DefaultHttpClient, RedirectPolicies) {
  struct Case {
    const char* name;
    std::optional<RedirectPolicy> policy;
    int redirects;
    bool followed;
  };
  const std::vector<Case> cases = {
      {"default follows 9", std::nullopt, 9, true},
      {"default fails the 10th", std::nullopt, 10, false},
      {"UpTo(3) follows 2", RedirectPolicy::up_to(3), 2, true},
      {"UpTo(3) fails the 3rd", RedirectPolicy::up_to(3), 3, false},
      {"Always follows 99", RedirectPolicy::always(), 99, true},
      {"Always fails the 100th", RedirectPolicy::always(), 100, false},
  };
  auto http = client();
  for (const auto& c : cases) {
    LoopbackServer server;
    chain(server, c.redirects);
    auto response = send(http, request(server.url("/hop/0"), c.policy));
    if (c.followed) {
      ASSERT_TRUE(response) << c.name << ": " << response.error().chain();
      EXPECT_EQ(response->status, 200) << c.name;
      EXPECT_EQ(read_all(response->body), "arrived") << c.name;
      EXPECT_EQ(server.requests().size(), static_cast<std::size_t>(c.redirects + 1)) << c.name;
    } else {
      ASSERT_FALSE(response) << c.name;
      EXPECT_EQ(response.error().message(), "Request error, Number of redirects hit maximum amount") << c.name;
    }
  }
}

TEST(DefaultHttpClient, RedirectsThatAreReturned) {
  LoopbackServer server;
  server.redirect("/moved", 302, "/new");
  server.redirect("/elsewhere", 301, "ftp://files.example.test/x");
  server.reply("/new", Reply::text("new"));
  auto http = client();

  auto never = send(http, request(server.url("/moved"), RedirectPolicy::never()));
  ASSERT_TRUE(never);
  EXPECT_EQ(never->status, 302);
  EXPECT_EQ(*never->headers.get("Location"), "/new");
  EXPECT_EQ(read_all(never->body), "redirecting");

  auto unusable = send(http, request(server.url("/elsewhere")));
  ASSERT_TRUE(unusable) << "a Location that is no http(s) URL ends redirect handling";
  EXPECT_EQ(unusable->status, 301);
  EXPECT_EQ(server.requests().size(), 2u);
}

TEST(DefaultHttpClient, RedirectToAnotherPortDropsCredentials) {
  LoopbackServer first;
  LoopbackServer second;
  first.redirect("/start", 307, second.url("/landing"));
  first.redirect("/same", 302, "/kept");
  first.reply("/kept", Reply::text("kept"));
  second.reply("/landing", Reply::text("landed"));
  const std::vector<std::pair<std::string, std::string>> credentials = {
      {"Authorization", "Bearer secret"}, {"x-api-key", "sk-ant"},
      {"x-goog-api-key", "AIza"},         {"Cookie", "session=1"},
      {"Cookie2", "$Version=1"},          {"Proxy-Authorization", "Basic eA=="},
      {"WWW-Authenticate", "Basic"}};
  auto with_credentials = [&](const std::string& url) {
    Request built = request(url);
    for (const auto& [name, value] : credentials) built.headers.append(name, value);
    built.headers.append("X-Trace", "t1");
    return built;
  };
  auto http = client();

  auto moved = send(http, with_credentials(first.url("/start")));
  ASSERT_TRUE(moved) << moved.error().chain();
  EXPECT_EQ(read_all(moved->body), "landed");
  auto landed = second.requests().at(0);
  for (const auto& [name, value] : credentials) EXPECT_FALSE(landed.header(name)) << name;
  EXPECT_EQ(landed.header("X-Trace"), "t1");
  EXPECT_EQ(landed.header("Referer"), first.url("/start"));

  auto same = send(http, with_credentials(first.url("/same")));
  ASSERT_TRUE(same);
  auto kept = first.requests().back();
  EXPECT_EQ(kept.target, "/kept");
  for (const auto& [name, value] : credentials) EXPECT_EQ(kept.header(name), value) << name;
}

TEST(DefaultHttpClient, SeeOtherTurnsAPostIntoAGetWithoutBody) {
  LoopbackServer server;
  server.redirect("/submit", 303, "/result");
  server.redirect("/again", 307, "/result");
  server.reply("/result", Reply::text("done"));
  auto http = client();

  auto posted = block_on(http.post_json(server.url("/submit"), HttpBody::bytes("{\"a\":1}")));
  ASSERT_TRUE(posted && *posted);
  auto followed = server.requests().at(1);
  EXPECT_EQ(followed.method, "GET");
  EXPECT_EQ(followed.body, "");
  EXPECT_FALSE(followed.header("Content-Type"));
  EXPECT_FALSE(followed.header("Content-Length"));

  auto repeated = block_on(http.post_json(server.url("/again"), HttpBody::bytes("{\"b\":2}")));
  ASSERT_TRUE(repeated && *repeated);
  auto again = server.requests().at(3);
  EXPECT_EQ(again.method, "POST");
  EXPECT_EQ(again.body, "{\"b\":2}");
  EXPECT_EQ(again.header("Content-Type"), "application/json");
}

TEST(DefaultHttpClient, TemporaryRedirectOfAStreamedBodyIsReturned) {
  struct Once final : http_client::BodyReader {
    bool sent = false;
    scheduler::Task<http_client::ChunkResult> next_chunk() override {
      if (std::exchange(sent, true)) return scheduler::Task<http_client::ChunkResult>::ready(std::nullopt);
      return scheduler::Task<http_client::ChunkResult>::ready(std::string("payload"));
    }
  };
  LoopbackServer server;
  server.redirect("/upload", 307, "/elsewhere");
  auto http = client();
  Request built = request(server.url("/upload"));
  built.method = "POST";
  built.body = HttpBody::reader(std::make_unique<Once>());
  auto response = send(http, std::move(built));
  ASSERT_TRUE(response) << response.error().chain();
  EXPECT_EQ(response->status, 307) << "the body cannot be sent a second time";
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST(DefaultHttpClient, BasicAuthenticationFromUserInformation) {
  LoopbackServer server;
  server.reply("/private", Reply::text("ok"));
  auto http = client();
  const std::string authority = "127.0.0.1:" + std::to_string(server.port());
  ASSERT_TRUE(send(http, request("http://aladdin:open%20sesame@" + authority + "/private")));
  ASSERT_TRUE(send(http, request("http://token@" + authority + "/private")));
  auto received = server.requests();
  EXPECT_EQ(received[0].header("Authorization"), "Basic YWxhZGRpbjpvcGVuIHNlc2FtZQ==");
  EXPECT_EQ(received[1].header("Authorization"), "Basic dG9rZW46");  // "token:"
  EXPECT_EQ(received[0].target, "/private");
}

TEST(DefaultHttpClient, ProxiesFromTheEnvironment) {
  LoopbackServer origin;
  LoopbackServer proxy(LoopbackServer::Mode::ForwardProxy);
  origin.reply("/models", Reply::text("from origin"));
  const std::string target = origin.url("/models");

  for (const char* variable : {"HTTP_PROXY", "http_proxy", "ALL_PROXY"}) {
    auto http = client({{variable, proxy.url()}});
    auto response = send(http, request(target));
    ASSERT_TRUE(response) << variable << ": " << response.error().chain();
    EXPECT_EQ(read_all(response->body), "from origin") << variable;
    ASSERT_FALSE(proxy.requests().empty()) << variable;
    EXPECT_EQ(proxy.requests().back().target, target) << variable << " goes through the proxy";
  }
  const std::size_t proxied = proxy.requests().size();

  const std::vector<std::map<std::string, std::string>> direct = {
      {},
      {{"REQUEST_METHOD", "POST"}, {"HTTP_PROXY", proxy.url()}},
      {{"HTTPS_PROXY", proxy.url()}},
      {{"ALL_PROXY", proxy.url()}, {"NO_PROXY", "127.0.0.1"}},
  };
  for (const auto& variables : direct) {
    auto http = client(variables);
    auto response = send(http, request(target));
    ASSERT_TRUE(response) << response.error().chain();
    EXPECT_EQ(read_all(response->body), "from origin");
  }
  EXPECT_EQ(proxy.requests().size(), proxied) << "none of these went through the proxy";
}

TEST(DefaultHttpClient, SendsCompleteOnARuntimeAndOutsideAny) {
  LoopbackServer server;
  server.reply("/ping", Reply::text("pong"));
  auto http = std::make_shared<DefaultHttpClient>(client());

  // Awaited on this thread, which belongs to no runtime.
  auto outside = send(*http, request(server.url("/ping")));
  ASSERT_TRUE(outside);
  EXPECT_EQ(read_all(outside->body), "pong");

  // Awaited on the workers of the application's kind of runtime, several at once.
  auto runtime = xruntime::Runtime::create(xruntime::Runtime::Options{2});
  ASSERT_TRUE(runtime);
  std::vector<xruntime::JoinHandle<vara::Result<std::string>>> joins;
  for (int i = 0; i < 4; ++i) {
    joins.push_back(
        (*runtime)->spawn([http, url = server.url("/ping")]() -> scheduler::Task<vara::Result<std::string>> {
          auto sent = co_await http->get(url, HttpBody(), false);
          auto response = CO_TRY(std::move(sent));
          co_return co_await http_client::read_to_string(response.body);
        }));
  }
  for (auto& join : joins) {
    auto joined = block_on(
        [](xruntime::JoinHandle<vara::Result<std::string>>& handle)
            -> scheduler::Task<xruntime::JoinResult<vara::Result<std::string>>> { co_return co_await handle; }(join));
    ASSERT_TRUE(joined && *joined);
    EXPECT_EQ(**joined, "pong");
  }
  EXPECT_EQ(server.requests().size(), 5u);
}

}  // namespace
}  // namespace http_client_default
