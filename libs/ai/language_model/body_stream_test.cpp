#include "ai/language_model/body_stream.h"

#include <gtest/gtest.h>

#include "ai/test_support/recorded_http_client.h"
#include "ai/test_support/run_task.h"
#include "ai/xresponse/sse_event_stream.h"

namespace ai::language_model {
namespace {

// A family reader in miniature: every data line's payload becomes one text item.
class PayloadDecoder {
 public:
  void feed(std::string_view chunk) { lines_.feed(chunk); }
  void finish() { lines_.finish(); }
  void fail(vara::Error error) { lines_.fail(std::move(error)); }
  xresponse::Poll<LanguageModelResponseStream::Item> next() {
    using Poll = xresponse::Poll<LanguageModelResponseStream::Item>;
    auto payload = lines_.next();
    if (payload.is_pending()) return Poll::pending();
    if (payload.is_end()) return Poll::end();
    if (!payload.value()) return Poll::ready(tl::unexpected(std::move(payload.value()).error()));
    return Poll::ready(LanguageModelResponse{std::nullopt, xdb::Content::text(*payload.value())});
  }

 private:
  xresponse::SseDataLines lines_;
};

scheduler::Task<std::vector<std::string>> items_of(test::RecordedReply reply) {
  auto client = std::make_shared<test::RecordedHttpClient>([reply](const test::SentRequest&) { return reply; });
  http_client::Request request;
  request.uri = *http_client::Uri::parse("http://127.0.0.1:9/");
  auto response = co_await client->send(std::move(request));
  auto stream = body_response_stream(std::move(response->body), PayloadDecoder{});
  std::vector<std::string> items;
  while (auto item = co_await stream.next())
    items.push_back(*item ? (*item)->content->as_text()->text.str() : "error: " + item->error().message());
  co_return items;
}

TEST(BodyResponseStream, ReadsTheBodyAsItemsAreAskedForWhateverTheChunks) {
  const std::string body = "data: alpha\n\ndata: b\xC3\xA9ta\r\n: comment\ndata: gamma";
  for (std::size_t size : {1, 2, 5, 100}) {
    std::vector<std::string> chunks;
    for (std::size_t at = 0; at < body.size(); at += size) chunks.push_back(body.substr(at, size));
    auto items = test::run_task(items_of(test::reply(200, chunks)));
    EXPECT_EQ(items, (std::vector<std::string>{"alpha", "b\xC3\xA9ta", "gamma"})) << size;
  }
}

TEST(BodyResponseStream, ACutConnectionIsTheLastItem) {
  auto items = test::run_task(items_of(test::reply(200, {"data: one\ndata: tw"}, "connection reset by peer")));
  EXPECT_EQ(items, (std::vector<std::string>{"one", "error: Unexpected error"}));
}

}  // namespace
}  // namespace ai::language_model
