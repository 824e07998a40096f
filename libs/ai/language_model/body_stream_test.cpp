/*
 * Runs body_response_stream end to end: a loopback server sends a scripted body, the real HTTP
 * client reads it, and PayloadDecoder turns each data line into a text item. items_of performs
 * that exchange and flattens the stream into strings, so the tests compare plain lists. They cover
 * a body split into chunks of several sizes and a connection that breaks in the middle of a line.
 */
#include "ai/language_model/body_stream.h"

#include <gtest/gtest.h>

#include "ai/test_support/loopback.h"
#include "ai/test_support/run_task.h"
#include "ai/xresponse/sse_event_stream.h"

namespace ai::language_model {
namespace {

using test::LoopbackServer;
using test::Reply;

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
    return Poll::ready(LanguageModelResponse{std::nullopt, xcontent::Content::text(*payload.value())});
  }

 private:
  xresponse::SseDataLines lines_;
};

// The items of the body the server sends as `reply`.
scheduler::Task<std::vector<std::string>> items_of(Reply reply) {
  // The server lives in this coroutine's frame, so it stays up until the stream has been read to
  // its end.
  LoopbackServer server;
  server.reply("/events", std::move(reply));
  auto client = test::real_http_client();
  auto response = co_await client->get(server.url("/events"), http_client::HttpBody(), false);
  EXPECT_TRUE(response);
  if (!response) co_return std::vector<std::string>{};
  auto stream = body_response_stream(std::move(response->body), PayloadDecoder{});
  std::vector<std::string> items;
  while (auto item = co_await stream.next())
    items.push_back(*item ? (*item)->content->as_text()->text.str() : "error: " + item->error().message());
  co_return items;
}

TEST(BodyResponseStream, ReadsTheBodyAsItemsAreAskedForWhateverTheChunks) {
  // The last line has no line end, so "gamma" appears only if the end of the body flushes it. At
  // size 1 the two bytes of the accented letter arrive in separate chunks.
  const std::string body = "data: alpha\n\ndata: b\xC3\xA9ta\r\n: comment\ndata: gamma";
  for (std::size_t size : {1, 2, 5, 100}) {
    auto items = test::run_task(items_of(Reply::stream(test::split(body, size))));
    EXPECT_EQ(items, (std::vector<std::string>{"alpha", "b\xC3\xA9ta", "gamma"})) << size;
  }
}

TEST(BodyResponseStream, ACutConnectionIsTheLastItem) {
  // The unfinished "tw" yields no item: only the full line and the error come out.
  auto items = test::run_task(items_of(Reply::stream({{"data: one\ndata: tw"}}).cut()));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], "one");
  // The client's innermost cause is shown after the fixed text.
  EXPECT_EQ(items[1].rfind("error: Unexpected error: ", 0), 0u) << items[1];
  EXPECT_GT(items[1].size(), std::string("error: Unexpected error: ").size()) << items[1];
}

}  // namespace
}  // namespace ai::language_model
