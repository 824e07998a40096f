#include "ai/xsummarize/summarize_conversation_name.h"

#include <gtest/gtest.h>

#include "ai/test_support/recorded_http_client.h"
#include "ai/test_support/run_task.h"

namespace ai::xsummarize {
namespace {

using dore::SharedString;
using language_model::LanguageModelRequest;
using language_model::UserMessage;
using provider::Provider;
using provider::ProviderKind;
using test::run_task;

std::string line(std::string_view json_content) {
  return fmt::format(R"({{"message":{{"role":"assistant","content":"{}"}},"done":false}})", json_content) + "\n";
}

LanguageModelRequest summary_request() {
  LanguageModelRequest request;
  request.model_id = SharedString("llama3");
  request.messages = {UserMessage{xdb::Content::text(
      "Summarize title with max 5 words without punctuation, without new lines, do not use markdown.\nWe planned a trip.")}};
  return request;
}

// The names the application's store was asked to write, and whether it fails.
struct NameStore {
  std::vector<std::pair<std::int64_t, std::string>> written;
  std::optional<std::string> failure;

  StoreConversationName function() {
    return [this](std::int64_t id, std::string name) -> scheduler::Task<vara::Result<void>> {
      if (failure) co_return vara::fail("{}", *failure);
      written.emplace_back(id, std::move(name));
      co_return vara::Result<void>();
    };
  }
};

struct Fixture {
  explicit Fixture(test::RecordedReply reply)
      : client(std::make_shared<test::RecordedHttpClient>([reply](const test::SentRequest&) { return reply; })),
        provider(Provider::with_defaults(ProviderKind::Ollama, client)) {}
  vara::Result<std::string> summarize(std::int64_t conversation_id = 7) {
    return run_task(summarize_conversation_name(summary_request(), provider.clone(), conversation_id, store.function()));
  }
  std::shared_ptr<test::RecordedHttpClient> client;
  Provider provider;
  NameStore store;
};

TEST(SummarizeConversationName, StoresTheReplyWithLineFeedsRemoved) {
  Fixture fixture(test::reply(200, {line("Trip "), line("to\\n"), line("Rome\\r\\n"), "{broken\n"}));
  auto name = fixture.summarize();
  ASSERT_TRUE(name) << name.error().message();
  EXPECT_EQ(*name, "Trip toRome\r");  // carriage returns stay; the broken line adds nothing
  EXPECT_EQ(fixture.store.written, (std::vector<std::pair<std::int64_t, std::string>>{{7, "Trip toRome\r"}}));
  ASSERT_EQ(fixture.client->sent().size(), 1u);
  EXPECT_NE(fixture.client->sent()[0].body.find("We planned a trip."), std::string::npos);
}

TEST(SummarizeConversationName, AReplyWithoutTextFailsWithItsFirstErrorAndStoresNothing) {
  Fixture fixture(test::reply(200, {R"({"error":"model overloaded"})" "\n", R"({"error":"second"})" "\n", line("\\n")}));
  auto name = fixture.summarize();
  ASSERT_FALSE(name);
  EXPECT_EQ(name.error().message(), "model overloaded");
  EXPECT_TRUE(fixture.store.written.empty());

  Fixture empty(test::reply(200, {}));
  EXPECT_FALSE(empty.summarize());
  EXPECT_TRUE(empty.store.written.empty());
}

TEST(SummarizeConversationName, FailuresOfTheRequestAndOfTheStoreReachTheCaller) {
  Fixture refused(test::reply(404, {R"({"error":"model \"llama3\" not found"})"}));
  auto name = refused.summarize();
  ASSERT_FALSE(name);
  EXPECT_EQ(name.error().message(), R"(model "llama3" not found)");
  EXPECT_TRUE(refused.store.written.empty());

  Fixture store_fails(test::reply(200, {line("Rome")}));
  store_fails.store.failure = "database is locked";
  name = store_fails.summarize();
  ASSERT_FALSE(name);
  EXPECT_EQ(name.error().message(), "database is locked");

  // A provider without language models fails before anything is sent.
  auto client = std::make_shared<test::RecordedHttpClient>([](const test::SentRequest&) { return test::reply(200, {}); });
  NameStore store;
  auto stability = Provider::with_defaults(ProviderKind::Stability, client);
  name = run_task(summarize_conversation_name(summary_request(), stability, 1, store.function()));
  ASSERT_FALSE(name);
  EXPECT_EQ(name.error().message(), "Stability does not support stream language request");
  EXPECT_TRUE(client->sent().empty());
}

}  // namespace
}  // namespace ai::xsummarize
