// The client over TLS and HTTP/2, against an HTTPS loopback server that speaks HTTP/2 only and
// serves a certificate of an authority the test makes: peers are verified, streams share one
// connection, and refused streams are sent again only when their body can be.
#include <gtest/gtest.h>

#include "http-client-default/http_client_default/default_http_client.h"
#include "http-client/test_support/http2_server.h"

namespace http_client_default {
namespace {

using http_client::HttpBody;
using http_client::Request;
using http_client::SendResult;
using http_client::test::block_on;
using http_client::test::Gate;
using http_client::test::Http2Reply;
using http_client::test::Http2Server;
using http_client::test::TestCertificates;

// The lookup answers none for every name, so variables set on the machine that runs the tests do
// not reach the client through it. With no roots given, the client is left to the system's.
DefaultHttpClient client_trusting(std::optional<std::string> roots) {
  DefaultHttpClient::Options options{"Vantrel-Test/1.0", std::chrono::seconds(20),
                                     [](std::string_view) -> std::optional<std::string> { return std::nullopt; }};
  options.trusted_roots_pem = std::move(roots);
  return DefaultHttpClient(std::move(options));
}

// The parse result is dereferenced unchecked, so the URL must be valid. The content type is JSON
// whatever the body holds.
Request post(const std::string& url, HttpBody body) {
  Request built;
  built.method = "POST";
  built.uri = *http_client::Uri::parse(url);
  built.headers.append("Content-Type", "application/json");
  built.body = std::move(body);
  return built;
}

// The status and the body of the reply, or the error.
vara::Result<std::string> exchange(http_client::HttpClient& http, Request request) {
  // Two layers are unwrapped here and again for the body: the outer one is empty when the task did
  // not complete, the inner one holds the client's own error. TRY passes that error on unchanged,
  // which lets the tests compare its message. A reply with status 200 and body "slow" becomes "200
  // slow".
  auto sent = block_on(http.send(std::move(request)));
  if (!sent) return vara::fail("the send did not complete");
  auto response = TRY(std::move(*sent));
  auto body = block_on(http_client::read_to_string(response.body));
  if (!body) return vara::fail("the body read did not complete");
  return std::to_string(response.status) + " " + TRY(std::move(*body));
}

// A body the client can only read once.
class OnceReader final : public http_client::BodyReader {
 public:
  explicit OnceReader(std::string text) : text_(std::move(text)) {}
  // The first call gives the whole text and each later one gives none, which ends the body.
  // Nothing resets the flag, so a second pass over the same reader would produce no data.
  scheduler::Task<http_client::ChunkResult> next_chunk() override {
    if (done_) co_return std::optional<std::string>();
    done_ = true;
    co_return std::optional<std::string>(text_);
  }

 private:
  std::string text_;
  bool done_ = false;
};

HttpBody reader_body(std::string text) { return HttpBody::reader(std::make_unique<OnceReader>(std::move(text))); }

// Each test gets its own authority, server and client. The order of the members matters: the
// server and the client are both built from the certificates, so those must be declared first.
class Http2Test : public ::testing::Test {
 protected:
  TestCertificates certificates = http_client::test::make_test_certificates();
  Http2Server server{certificates};
  DefaultHttpClient http = client_trusting(certificates.authority_pem);
};

TEST_F(Http2Test, RequestsGoOverTlsAndHttp2) {
  server.reply("/v1/chat", Http2Reply{200, R"({"ok":true})", {{"content-type", "application/json"}}, nullptr});
  EXPECT_EQ(exchange(http, post(server.url("/v1/chat"), HttpBody::bytes(R"({"q":1})"))), R"(200 {"ok":true})");
  auto received = server.requests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].scheme, "https");
  EXPECT_EQ(received[0].body, R"({"q":1})");
  EXPECT_EQ(received[0].headers.get("content-type") ? *received[0].headers.get("content-type") : "",
            "application/json");
}

TEST_F(Http2Test, AnUntrustedCertificateIsRefused) {
  server.reply("/", Http2Reply{200, "hello", {}, nullptr});
  // The system's roots do not know the test's authority, and neither does another authority.
  for (auto roots :
       {std::optional<std::string>(), std::optional(http_client::test::make_test_certificates().authority_pem)}) {
    // A new client for each set of roots, since the fixture's client trusts the server's authority
    // and would succeed.
    auto other = client_trusting(roots);
    auto result = exchange(other, post(server.url("/"), HttpBody::bytes("x")));
    ASSERT_FALSE(result) << *result;
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(result.error().message().rfind("Request error, ", 0), 0u) << result.error().message();
  }
  // The certificate is checked during the TLS handshake, before a request is written, so the
  // server must have recorded none.
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(Http2Test, ConcurrentRequestsShareOneConnection) {
  // Holds back the reply to /slow until the test opens it, which keeps the first stream open for
  // as long as the test needs.
  auto gate = std::make_shared<Gate>();
  server.reply("/slow", Http2Reply{200, "slow", {}, gate});
  server.reply("/fast", Http2Reply{200, "fast", {}, nullptr});
  // The first stays open on its connection while the second is sent and answered.
  auto first = http.send(post(server.url("/slow"), HttpBody::bytes("1")));
  // Shared with the coroutine, so the slot still exists if an assertion ends the test before the
  // reply is stored.
  auto started = std::make_shared<std::optional<SendResult>>();
  // The first send is spawned because block_on would wait here for a reply that needs the gate,
  // and this same thread opens the gate further down. The lambda takes the task and the slot as
  // parameters, which the coroutine frame keeps; captures would die with the temporary lambda.
  // Each runnable is run directly by whoever schedules it.
  auto waiting = scheduler::spawn_scheduled(
      [](scheduler::Task<SendResult> send, std::shared_ptr<std::optional<SendResult>> out) -> scheduler::Task<void> {
        *out = co_await std::move(send);
      }(std::move(first), started),
      [](scheduler::Runnable runnable) { std::move(runnable).run(); },
      scheduler::TaskOptions{vara::SourceLocation::current(), false});
  // Waits up to 500 times 10 ms, about 5 seconds, for the slow request to reach the server. Only
  // then is a connection known to be in use when the second request goes out.
  for (int i = 0; i < 500 && server.requests().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(server.requests().size(), 1u);
  // Completes while the gate is still closed, so the second request did not have to wait for the
  // first reply.
  EXPECT_EQ(exchange(http, post(server.url("/fast"), HttpBody::bytes("2"))), "200 fast");
  gate->open();
  for (int i = 0; i < 500 && !started->has_value(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(started->has_value() && **started) << "the held reply arrived";
  auto body = block_on(http_client::read_to_string((**started)->body));
  ASSERT_TRUE(body && *body);
  EXPECT_EQ(**body, "slow");
  auto received = server.requests();
  ASSERT_EQ(received.size(), 2u);
  // The same connection with different streams is what shows multiplexing; two successful replies
  // alone could have come over two connections.
  EXPECT_EQ(received[0].connection, received[1].connection);
  EXPECT_NE(received[0].stream, received[1].stream);
}

TEST_F(Http2Test, ARefusedRequestWithABufferedBodyIsSentAgainAtMostTwice) {
  for (auto how : {Http2Server::Refusal::RefusedStream, Http2Server::Refusal::GoAway}) {
    for (int refusals : {1, 2, 3}) {
      // A new server for each case, so the requests and refusals of one case do not count in the
      // next.
      Http2Server refusing(certificates);
      refusing.reply("/v1/chat", Http2Reply{200, "answered", {}, nullptr});
      refusing.refuse("/v1/chat", refusals, how);
      auto result = exchange(http, post(refusing.url("/v1/chat"), HttpBody::bytes(R"({"n":1})")));
      auto received = refusing.requests();
      // One send plus at most two more: 1 refusal gives 2 requests, 2 give 3, and 3 also give 3,
      // because no fourth attempt is made.
      ASSERT_EQ(received.size(), static_cast<std::size_t>(std::min(refusals + 1, 3))) << refusals;
      for (const auto& request : received) EXPECT_EQ(request.body, R"({"n":1})") << "the whole body each time";
      if (refusals <= 2) {
        EXPECT_EQ(result, "200 answered") << refusals;
      } else {
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().message(), "Request error, the server did not take the request in 3 attempts");
      }
      // A refused stream is sent again on a fresh connection, as is one the connection went away from.
      for (std::size_t i = 1; i < received.size(); ++i) EXPECT_NE(received[i].connection, received[i - 1].connection);
    }
  }
}

TEST_F(Http2Test, ARefusedRequestWithAStreamedBodyIsNotSentAgain) {
  for (auto how : {Http2Server::Refusal::RefusedStream, Http2Server::Refusal::GoAway}) {
    Http2Server refusing(certificates);
    refusing.reply("/upload", Http2Reply{200, "answered", {}, nullptr});
    refusing.refuse("/upload", 1, how);
    // The reader has already been consumed by the time the refusal is known, so the client has to
    // report an error instead of starting over.
    auto result = exchange(http, post(refusing.url("/upload"), reader_body("streamed")));
    ASSERT_FALSE(result) << *result;
    EXPECT_EQ(result.error().message(),
              "Request error, the server did not take the request, and a streamed body cannot be sent again");
    // The server was set to refuse once and then answer 200, so a second attempt would have
    // succeeded; the count shows that none was made.
    ASSERT_EQ(refusing.requests().size(), 1u);
    EXPECT_EQ(refusing.requests()[0].body, "streamed");
  }
}

}  // namespace
}  // namespace http_client_default
