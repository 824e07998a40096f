#include "ai/language_model/transport.h"

#include <gtest/gtest.h>

#include "ai/test_support/recorded_http_client.h"
#include "ai/test_support/run_task.h"

namespace ai::language_model {
namespace {

using provider::Provider;
using provider::ProviderKind;
using test::run_task;

struct Exchange {
  vara::Result<http_client::Response> response;
  std::vector<test::SentRequest> sent;
};

Exchange post(test::RecordedReply reply, ErrorRecordKind errors, std::string url = "http://127.0.0.1:9/v1/chat/completions") {
  auto client = std::make_shared<test::RecordedHttpClient>([reply](const test::SentRequest&) { return reply; });
  auto provider = Provider::with_defaults(ProviderKind::XAI, client);
  http_client::HeaderMap headers;
  headers.append("Content-Type", "application/json");
  headers.append("Authorization", "Bearer k");
  auto response = run_task(send_for_stream(provider, JsonPost{std::move(url), std::move(headers), R"({"stream":true})"},
                                           errors, "test", true));
  return {std::move(response), client->sent()};
}

TEST(SendForStream, ASuccessHandsBackTheUnreadBody) {
  for (std::uint16_t status : {200, 299}) {
    auto exchange = post(test::reply(status, {"data: 1\n", "data: 2\n"}), ErrorRecordKind::ResponseError);
    ASSERT_TRUE(exchange.response) << status;
    auto body = run_task(http_client::read_to_string(exchange.response->body));
    EXPECT_EQ(*body, "data: 1\ndata: 2\n");
    ASSERT_EQ(exchange.sent.size(), 1u);
    EXPECT_EQ(exchange.sent[0].method, "POST");
    EXPECT_EQ(exchange.sent[0].body, R"({"stream":true})");
    EXPECT_EQ(exchange.sent[0].headers.entries(),
              (std::vector<http_client::HeaderMap::Entry>{{"Content-Type", "application/json"}, {"Authorization", "Bearer k"}}));
  }
}

TEST(SendForStream, AnErrorStatusFailsWithTheProvidersMessage) {
  struct Case {
    std::uint16_t status;
    ErrorRecordKind errors;
    std::string body;
    std::string message;
  };
  for (const auto& [status, errors, body, message] : {
           Case{401, ErrorRecordKind::ResponseError, R"({"error":{"message":"Incorrect API key","type":"auth"}})", "Incorrect API key"},
           Case{400, ErrorRecordKind::ResponseStringError, R"({"error":"bad model"})", "bad model"},
           Case{300, ErrorRecordKind::ResponseError, "", "300 Multiple Choices"},
           Case{199, ErrorRecordKind::ResponseStringError, "", "199 <unknown status code>"},
           Case{502, ErrorRecordKind::ResponseError, "<html>bad gateway</html>", "502 Bad Gateway"},
           Case{500, ErrorRecordKind::ResponseStringError, R"({"error":{"message":"nested"}})", "500 Internal Server Error"},
       }) {
    auto exchange = post(test::reply(status, {body}), errors);
    ASSERT_FALSE(exchange.response) << status;
    EXPECT_EQ(exchange.response.error().message(), message);
  }
}

TEST(SendForStream, AUrlThatDoesNotParseSendsNothing) {
  auto exchange = post(test::reply(200, {}), ErrorRecordKind::ResponseError, "not a url/v1/chat");
  EXPECT_FALSE(exchange.response);
  EXPECT_TRUE(exchange.sent.empty());
}

}  // namespace
}  // namespace ai::language_model
