/*
 * Runs the summary call end to end against a loopback HTTP server that streams Ollama-style JSON
 * lines, with an in-memory store in place of the application's. A fixture ties the server, the
 * provider pointed at it and the store together. The tests then compare the returned name or error
 * with what the server received and what the store was asked to write.
 */
#include "ai/xsummarize/summarize_conversation_name.h"

#include <gtest/gtest.h>

#include "ai/test_support/loopback.h"
#include "ai/test_support/run_task.h"

namespace ai::xsummarize {
namespace {

using language_model::LanguageModelRequest;
using language_model::UserMessage;
using provider::Provider;
using provider::ProviderKind;
using test::run_task;
using vara::SharedString;

// The content is pasted into the JSON unescaped, so callers write JSON escapes themselves: "to\\n"
// in C++ sends a backslash and an n, which parses to a line feed. The real line feed at the end
// closes the record.
std::string line(std::string_view json_content) {
  return fmt::format(R"({{"message":{{"role":"assistant","content":"{}"}},"done":false}})", json_content) + "\n";
}

LanguageModelRequest summary_request() {
  LanguageModelRequest request;
  request.model_id = SharedString("llama3");
  request.messages = {UserMessage{xcontent::Content::text(
      "Summarize title with max 5 words without punctuation, without new lines, do not use markdown.\nWe planned a trip.")}};
  return request;
}

// The names the application's store was asked to write, and whether it fails.
struct NameStore {
  std::vector<std::pair<std::int64_t, std::string>> written;
  std::optional<std::string> failure;

  // The function captures this object by pointer, so the store must stay alive and in place until
  // the task has finished.
  StoreConversationName function() {
    return [this](std::int64_t id, std::string name) -> scheduler::Task<vara::Result<void>> {
      // Tested before the write is recorded, so a failing store leaves `written` unchanged.
      if (failure) co_return vara::fail("{}", *failure);
      written.emplace_back(id, std::move(name));
      co_return vara::Result<void>();
    };
  }
};

// An Ollama provider on a loopback server that answers the chat call with `reply`.
struct Fixture {
  explicit Fixture(test::Reply reply)
      : provider(Provider::with_defaults(ProviderKind::Ollama, test::real_http_client())) {
    server.reply("/api/chat", std::move(reply));
    // The address comes from the running server, so it is set here, after the members have been
    // constructed.
    provider.set_api_url(SharedString(server.url("/")));
  }
  vara::Result<std::string> summarize(std::int64_t conversation_id = 7) {
    return run_task(
        summarize_conversation_name(summary_request(), provider.clone(), conversation_id, store.function()));
  }
  // Declared before the provider, so the server is destroyed after it.
  test::LoopbackServer server;
  Provider provider;
  NameStore store;
};

// Each string becomes one chunk of the streamed body.
test::Reply lines(std::vector<std::string> chunks) {
  std::vector<test::Chunk> out(chunks.begin(), chunks.end());
  return test::Reply::stream(std::move(out));
}

TEST(SummarizeConversationName, StoresTheReplyWithLineFeedsRemoved) {
  // The text items add up to "Trip to\nRome\r\n"; removing both line feeds joins "to" and "Rome"
  // without a space.
  Fixture fixture(lines({line("Trip "), line("to\\n"), line("Rome\\r\\n"), "{broken\n"}));
  auto name = fixture.summarize();
  ASSERT_TRUE(name) << name.error().message();
  EXPECT_EQ(*name, "Trip toRome\r");  // carriage returns stay; the broken line adds nothing
  EXPECT_EQ(fixture.store.written, (std::vector<std::pair<std::int64_t, std::string>>{{7, "Trip toRome\r"}}));
  auto received = fixture.server.requests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].target, "/api/chat");
  // The whole body is compared, so field order matters too. Inside the raw strings, \n is the
  // two-character JSON escape, not a line feed.
  EXPECT_EQ(
      received[0].body,
      R"({"model":"llama3","messages":[{"role":"user","content":"Summarize title with max 5 words without punctuation, )"
      R"(without new lines, do not use markdown.\nWe planned a trip."}],"stream":true})");
}

TEST(SummarizeConversationName, AReplyWithoutTextFailsWithItsFirstErrorAndStoresNothing) {
  // Two errors come before a text item that holds just a line feed. The name is empty once that is
  // stripped, so the first error is returned and "second" is not.
  Fixture fixture(lines({R"({"error":"model overloaded"})"
                         "\n",
                         R"({"error":"second"})"
                         "\n",
                         line("\\n")}));
  auto name = fixture.summarize();
  ASSERT_FALSE(name);
  EXPECT_EQ(name.error().message(), "model overloaded");
  EXPECT_TRUE(fixture.store.written.empty());

  Fixture empty(test::Reply::text(""));
  EXPECT_FALSE(empty.summarize());
  EXPECT_TRUE(empty.store.written.empty());
}

TEST(SummarizeConversationName, FailuresOfTheRequestAndOfTheStoreReachTheCaller) {
  // The expected message is the body's error field, unescaped, rather than the status text for
  // 404.
  Fixture refused(test::Reply::text(R"({"error":"model \"llama3\" not found"})", 404));
  auto name = refused.summarize();
  ASSERT_FALSE(name);
  EXPECT_EQ(name.error().message(), R"(model "llama3" not found)");
  EXPECT_TRUE(refused.store.written.empty());

  Fixture store_fails(lines({line("Rome")}));
  // The reply itself is good here, so the error can come only from the store.
  store_fails.store.failure = "database is locked";
  name = store_fails.summarize();
  ASSERT_FALSE(name);
  EXPECT_EQ(name.error().message(), "database is locked");

  // A provider without language models fails before anything is sent.
  test::LoopbackServer server;
  NameStore store;
  auto stability = Provider::with_defaults(ProviderKind::Stability, test::real_http_client());
  stability.set_api_url(SharedString(server.url("/")));
  name = run_task(summarize_conversation_name(summary_request(), stability, 1, store.function()));
  ASSERT_FALSE(name);
  EXPECT_EQ(name.error().message(), "Stability does not support stream language request");
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(store.written.empty());
}

}  // namespace
}  // namespace ai::xsummarize
