#include "ai/provider/ollama/provider.h"

#include <gtest/gtest.h>

#include "ai/provider/provider.h"
#include "ai/test_support/recorded_http_client.h"
#include "ai/test_support/run_task.h"

namespace ai::provider::ollama {
namespace {

TEST(OllamaModels, ListsTheLocalModelsAsLanguageEntriesInServerOrder) {
  auto client = std::make_shared<test::RecordedHttpClient>([](const test::SentRequest&) {
    return test::reply(200, {R"({"models":[{"name":"qwen3:4b","model":"qwen3:4b","size":2497293931},)",
                             R"({"name":"llama3.2:latest","model":"llama3.2:latest","details":{"family":"llama"}}]})"});
  });
  auto provider = Provider::with_defaults(ProviderKind::Ollama, client);
  provider.set_api_url(SharedString("http://127.0.0.1:11434/"));
  auto entries = test::run_task(request_models(provider));
  ASSERT_TRUE(entries) << entries.error().message();
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_EQ((*entries)[0].id(), SharedString("qwen3:4b"));
  EXPECT_EQ((*entries)[1].name(), SharedString("llama3.2:latest"));
  EXPECT_TRUE((*entries)[1].is_language());
  auto sent = client->sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "GET");
  EXPECT_EQ(sent[0].url, "http://127.0.0.1:11434/api/tags");
}

TEST(OllamaModels, AFailedOrGarbledListIsAnError) {
  struct Case {
    test::RecordedReply reply;
    std::string message_start;
  };
  for (const auto& [reply, message_start] : {Case{test::reply(500, {R"({"error":"server busy"})"}), "server busy"},
                                             Case{test::reply(200, {"<html>"}), "invalid Ollama model list: "}}) {
    auto client = std::make_shared<test::RecordedHttpClient>([reply](const test::SentRequest&) { return reply; });
    auto provider = Provider::with_defaults(ProviderKind::Ollama, client);
    auto entries = test::run_task(request_models(provider));
    ASSERT_FALSE(entries);
    EXPECT_EQ(entries.error().message().rfind(message_start, 0), 0u) << entries.error().message();
  }
}

TEST(OllamaProvider, CarriesItsOwnClientThroughClones) {
  auto ollama = Provider::with_defaults(ProviderKind::Ollama, nullptr);
  EXPECT_NE(ollama.ollama_client(), nullptr);
  auto copy = ollama.clone();
  EXPECT_NE(copy.ollama_client(), nullptr);
  EXPECT_NE(copy.ollama_client(), ollama.ollama_client());
  EXPECT_EQ(Provider::with_defaults(ProviderKind::OpenAI, nullptr).ollama_client(), nullptr);
}

}  // namespace
}  // namespace ai::provider::ollama
