#include "http-client/http_client/http_client.h"

#include <gtest/gtest.h>

#include "http-client/http_client/multipart.h"
#include "scheduler/test_support/test_dispatcher.h"

namespace http_client {
namespace {

using scheduler::Task;

// Runs a task to its end on the deterministic dispatcher.
template <typename T>
T run(Task<T> task) {
  auto dispatcher = std::make_shared<scheduler::test::TestDispatcher>();
  scheduler::test::TestExecutors executors(dispatcher);
  auto spawned = executors.background.spawn(std::move(task));
  dispatcher->run_until_parked();
  EXPECT_TRUE(spawned.is_ready());
  return std::move(spawned).take_ready();
}

// Keeps what the interface's own operations hand to `send`.
class RecordingClient final : public HttpClient {
 public:
  std::optional<Request> sent;
  Task<SendResult> send(Request request) override {
    sent = std::move(request);
    Response response;
    response.status = 204;
    return Task<SendResult>::ready(std::move(response));
  }
};

TEST(HttpClientInterface, GetCarriesTheRedirectChoiceAndBody) {
  for (bool follow : {true, false}) {
    RecordingClient client;
    auto result = run(client.get("https://example.test/search?q=a", HttpBody::bytes("x"), follow));
    ASSERT_TRUE(result);
    ASSERT_TRUE(client.sent);
    EXPECT_EQ(client.sent->method, "GET");
    EXPECT_EQ(client.sent->uri.host, "example.test");
    EXPECT_EQ(client.sent->uri.query, "q=a");
    EXPECT_EQ(client.sent->redirect_policy, follow ? RedirectPolicy::always() : RedirectPolicy::never());
    EXPECT_TRUE(client.sent->headers.empty());
    EXPECT_EQ(**client.sent->body.shared_bytes(), "x");
  }
}

TEST(HttpClientInterface, PostJsonSetsExactlyOneContentType) {
  RecordingClient client;
  ASSERT_TRUE(run(client.post_json("http://127.0.0.1:8080/v1/chat", HttpBody::bytes("{\"a\":1}"))));
  EXPECT_EQ(client.sent->method, "POST");
  EXPECT_EQ(client.sent->headers.get_all("content-type"), std::vector<std::string_view>{"application/json"});
  EXPECT_FALSE(client.sent->redirect_policy);
  EXPECT_EQ(client.sent->uri.effective_port(), 8080);
}

TEST(HttpClientInterface, UnparsableUriFailsWithoutSending) {
  for (std::string_view bad : {"not a url", "ftp://example.test/file", "file:///etc/passwd", "https://"}) {
    RecordingClient client;
    auto result = run(client.get(bad, HttpBody(), true));
    EXPECT_FALSE(result) << bad;
    EXPECT_FALSE(client.sent) << bad;
    EXPECT_FALSE(run(client.post_json(bad, HttpBody()))) << bad;
  }
}

TEST(NoopHttpClient, EveryRequestFails) {
  NoopHttpClient client;
  EXPECT_FALSE(client.user_agent());
  EXPECT_FALSE(client.proxy());
  auto sent = run(client.get("https://example.test", HttpBody(), true));
  ASSERT_FALSE(sent);
  EXPECT_EQ(sent.error().message(), "http client is not provided");
  Request request;
  request.uri = *Uri::parse("https://example.test");
  EXPECT_EQ(run(client.send_request(std::move(request))).error().message(), "http client is not provided");
}

TEST(Uri, ParsesUserInformationAndPrintsWithoutIt) {
  auto uri = Uri::parse("https://user%40mail:p%3Ass@api.example.test:8443/v1/models?x=1#top");
  ASSERT_TRUE(uri);
  EXPECT_EQ(uri->user, "user@mail");
  EXPECT_EQ(uri->password, "p:ss");
  EXPECT_EQ(uri->effective_port(), 8443);
  EXPECT_EQ(uri->without_credentials(), "https://api.example.test:8443/v1/models?x=1");
  EXPECT_EQ(Uri::parse(uri->to_string())->password, "p:ss");
  EXPECT_EQ(Uri::parse("http://example.test")->path, "/");
  EXPECT_EQ(Uri::parse("http://example.test")->effective_port(), 80);
}

TEST(Uri, ATextWithANulCharacterIsRefusedNotCutShort) {
  using namespace std::string_literals;
  auto uri = Uri::parse("https://api.example.test\0.attacker.test/v1"s);
  ASSERT_FALSE(uri);
  EXPECT_EQ(uri.error().message(), "invalid URL \"https://api.example.test\": contains a NUL character");
}

TEST(Uri, UserInformationThatDoesNotDecodeIsRefusedNotLeftOut) {
  // A control character in the user name: keeping only the password would send other credentials.
  auto uri = Uri::parse("https://%02:secret@api.example.test/");
  ASSERT_FALSE(uri);
  EXPECT_EQ(uri.error().message().rfind("invalid URL \"https://%02:secret@api.example.test/\": ", 0), 0u)
      << uri.error().message();
  EXPECT_TRUE(Uri::parse("https://:secret@api.example.test/"));
}

TEST(Uri, AHostThatDecodesToAPercentSignIsRefused) {
  // "%2%38" decodes to "%28", which read again would be another host.
  for (const char* text : {"http://%2%38/x", "http:/%2%38/x", "https://a%2%38b.test/"}) {
    auto uri = Uri::parse(text);
    ASSERT_FALSE(uri) << text << " read as host " << uri->host;
    EXPECT_EQ(uri.error().message(), fmt::format("invalid URL \"{}\": Bad hostname", text));
  }
  auto decoded = Uri::parse("http://%38.test/x");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(Uri::parse(decoded->to_string())->host, decoded->host);
}

TEST(HeaderMap, NamesIgnoreCaseAndKeepOrder) {
  HeaderMap headers;
  headers.append("Accept", "a");
  headers.append("X-Two", "1");
  headers.append("accept", "b");
  EXPECT_EQ(headers.get_all("ACCEPT"), (std::vector<std::string_view>{"a", "b"}));
  headers.insert("ACCEPT", "c");
  EXPECT_EQ(headers.get_all("accept"), std::vector<std::string_view>{"c"});
  EXPECT_EQ(headers.entries().front().first, "X-Two");
}

TEST(HttpBody, ReadsEveryVariantToItsEnd) {
  HttpBody empty;
  EXPECT_EQ(run(read_to_string(empty)), "");
  HttpBody bytes = HttpBody::bytes("hello");
  EXPECT_EQ(run(read_to_string(bytes)), "hello");
  EXPECT_EQ(run(read_to_string(bytes)), "") << "the read position stays at the end";
  EXPECT_EQ(**bytes.shared_bytes(), "hello") << "the whole buffer stays available for a resend";

  struct Chunks final : BodyReader {
    std::vector<ChunkResult> items;
    Task<ChunkResult> next_chunk() override {
      if (items.empty()) return Task<ChunkResult>::ready(std::nullopt);
      ChunkResult item = std::move(items.front());
      items.erase(items.begin());
      return Task<ChunkResult>::ready(std::move(item));
    }
  };
  auto chunks = std::make_unique<Chunks>();
  chunks->items.push_back(std::string("ab"));
  chunks->items.push_back(std::string("c"));
  HttpBody streamed = HttpBody::reader(std::move(chunks));
  EXPECT_EQ(run(read_to_string(streamed)), "abc");

  auto failing = std::make_unique<Chunks>();
  failing->items.push_back(std::string("a"));
  failing->items.push_back(vara::fail("connection reset"));
  HttpBody broken = HttpBody::reader(std::move(failing));
  auto result = run(read_to_string(broken));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(), "connection reset");
}

TEST(HttpBody, ABoundedReadHoldsNoMoreThanItsLimit) {
  HttpBody at_limit = HttpBody::bytes("hello");
  EXPECT_EQ(run(read_to_string(at_limit, 5)), "hello");
  HttpBody past_limit = HttpBody::bytes("hello!");
  auto refused = run(read_to_string(past_limit, 5));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message(), "the body is longer than 5 bytes");
  HttpBody large = HttpBody::bytes(std::string((std::size_t{2} << 20) + 1, 'x'));
  EXPECT_EQ(run(read_to_string(large, std::size_t{2} << 20)).error().message(), "the body is longer than 2 MiB");
  // Until a failure: the first bytes up to the limit.
  HttpBody error_body = HttpBody::bytes("0123456789");
  EXPECT_EQ(run(read_to_string_until_failure(error_body, 4)), "0123");
}

TEST(Multipart, WritesPartsAndAFreshBoundaryThatIsNotInTheData) {
  MultipartForm form = MultipartForm::with_random_boundary(
      {{"model", std::string("text/plain;charset=UTF-8"), std::nullopt, "gpt-image-1"},
       {"image", std::string("image/png"), std::string("0.png"), std::string("\x89PNG\0data", 9)}});
  EXPECT_EQ(form.boundary.size(), 36u);
  EXPECT_EQ(form.boundary[14], '4');
  EXPECT_EQ(form.content_type(), "multipart/form-data; boundary=" + form.boundary);
  std::string expected = "--" + form.boundary +
                         "\r\nContent-Disposition: form-data; name=\"model\"\r\nContent-Type: "
                         "text/plain;charset=UTF-8\r\n\r\ngpt-image-1\r\n--" +
                         form.boundary +
                         "\r\nContent-Disposition: form-data; name=\"image\"; filename=\"0.png\"\r\nContent-Type: "
                         "image/png\r\n\r\n" +
                         std::string("\x89PNG\0data", 9) + "\r\n--" + form.boundary + "--\r\n";
  EXPECT_EQ(form.encode(), expected);
  EXPECT_NE(MultipartForm::with_random_boundary({}).boundary, form.boundary);
}

}  // namespace
}  // namespace http_client
