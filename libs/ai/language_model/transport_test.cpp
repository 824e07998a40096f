/*
 * Runs send_for_stream against a loopback server, covering both edges of the success range, the
 * error text drawn from various bodies, and a URL that fails before anything is sent. Each test
 * goes through post, which performs one exchange and returns the result together with the requests
 * the server recorded.
 */
#include "ai/language_model/transport.h"

#include <gtest/gtest.h>

#include "ai/test_support/loopback.h"
#include "ai/test_support/run_task.h"

namespace ai::language_model {
namespace {

using provider::Provider;
using provider::ProviderKind;
using test::LoopbackServer;
using test::Reply;
using test::run_task;

struct Exchange {
  // The server outlives the exchange: a streamed body is read after `post` returns.
  std::unique_ptr<LoopbackServer> server;
  vara::Result<http_client::Response> response;
  std::vector<test::RecordedRequest> received;
};

// Posts to "/v1/chat/completions" of a server answering `reply` there, or to `url` when given.
Exchange post(Reply reply, ErrorRecordKind errors, std::optional<std::string> url = std::nullopt) {
  // Held by pointer so that the server can move into the returned Exchange without changing its
  // address while a response body is still to be read.
  auto server = std::make_unique<LoopbackServer>();
  server->reply("/v1/chat/completions", std::move(reply));
  auto provider = Provider::with_defaults(ProviderKind::XAI, test::real_http_client());
  http_client::HeaderMap headers;
  headers.append("Content-Type", "application/json");
  headers.append("Authorization", "Bearer k");
  auto response = run_task(send_for_stream(
      provider, JsonPost{url.value_or(server->url("/v1/chat/completions")), std::move(headers), R"({"stream":true})"},
      errors, "test", true));
  // Taken after the task has finished, so it holds whatever the exchange sent; an empty list shows
  // that nothing reached the server.
  auto received = server->requests();
  return {std::move(server), std::move(response), std::move(received)};
}

TEST(SendForStream, ASuccessHandsBackTheUnreadBody) {
  // The lowest and the highest status that count as success; 300, just past the edge, is among the
  // error cases below.
  for (int status : {200, 299}) {
    auto reply = test::streamed({{"data: 1\n"}, {"data: 2\n"}}, status);
    auto exchange = post(std::move(reply), ErrorRecordKind::ResponseError);
    ASSERT_TRUE(exchange.response) << status;
    EXPECT_EQ(exchange.response->status, status);
    // The two chunks arrive joined and complete, which shows that send_for_stream consumed none of
    // the body.
    auto body = run_task(http_client::read_to_string(exchange.response->body));
    EXPECT_EQ(*body, "data: 1\ndata: 2\n");
    ASSERT_EQ(exchange.received.size(), 1u);
    const auto& received = exchange.received[0];
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.body, R"({"stream":true})");
    // get_all returns every value of the header, so a duplicate would fail here as well as a wrong
    // value.
    EXPECT_EQ(received.headers.get_all("Content-Type"), std::vector<std::string_view>{"application/json"});
    EXPECT_EQ(received.headers.get_all("Authorization"), std::vector<std::string_view>{"Bearer k"});
  }
}

TEST(SendForStream, AnErrorStatusFailsWithTheProvidersMessage) {
  struct Case {
    int status;
    ErrorRecordKind errors;
    std::string body;
    std::string message;
  };
  // The cases pair each record kind with a body it can read and with ones it cannot. An empty
  // body, an HTML page or an error object without a message gives the status text. In the last
  // case the message alone is 64 * 1048576 = 67108864 bytes, so the JSON around it pushes the body
  // over the limit.
  for (const auto& [status, errors, body, message] : {
           Case{401, ErrorRecordKind::ResponseError, R"({"error":{"message":"Incorrect API key","type":"auth"}})",
                "Incorrect API key"},
           Case{400, ErrorRecordKind::ResponseStringError, R"({"error":"bad model"})", "bad model"},
           Case{300, ErrorRecordKind::ResponseError, "", "300 Multiple Choices"},
           Case{502, ErrorRecordKind::ResponseError, "<html>bad gateway</html>", "502 Bad Gateway"},
           // The services that answer {"error": "..."} send an error object for some failures.
           Case{402, ErrorRecordKind::ResponseStringError, R"({"error":{"message":"Insufficient Balance"}})",
                "Insufficient Balance"},
           Case{500, ErrorRecordKind::ResponseStringError, R"({"error":{"code":500}})", "500 Internal Server Error"},
           // No more than 64 MiB of an error body is held: a record longer than that is not read.
           Case{500, ErrorRecordKind::ResponseError,
                R"({"error":{"message":")" + std::string(std::size_t{64} << 20, 'x') + R"("}})",
                "500 Internal Server Error"},
       }) {
    auto exchange = post(Reply::text(body, status), errors);
    // Has to stop the test, because error() on the next line is meaningful only for a failed
    // result.
    ASSERT_FALSE(exchange.response) << status;
    EXPECT_EQ(exchange.response.error().message(), message);
  }
}

TEST(SendForStream, AUrlThatDoesNotParseSendsNothing) {
  // The server would answer this post with a success, so the failure can come only from the URL.
  auto exchange = post(Reply::text("{}"), ErrorRecordKind::ResponseError, "not a url/v1/chat");
  EXPECT_FALSE(exchange.response);
  EXPECT_TRUE(exchange.received.empty());
}

}  // namespace
}  // namespace ai::language_model
