/*
 * Runs the model listing against a loopback HTTP server, from request_models down to the bytes on
 * the wire, and checks both the entries and the requests the server received. The last test needs
 * no server: it looks at which providers hold an Ollama client.
 */
#include "ai/provider/ollama/provider.h"

#include <gtest/gtest.h>

#include "ai/provider/provider.h"
#include "ai/test_support/loopback.h"
#include "ai/test_support/run_task.h"

namespace ai::provider::ollama {
namespace {

using test::LoopbackServer;
using test::Reply;

// Holds members that LocalModel doesn't describe, "size" and "details", so decoding has to pass
// over them.
const std::string kTags = R"({"models":[{"name":"qwen3:4b","model":"qwen3:4b","size":2497293931},)"
                          R"({"name":"llama3.2:latest","model":"llama3.2:latest","details":{"family":"llama"}}]})";

Provider ollama_at(const std::string& api_url) {
  auto provider = Provider::with_defaults(ProviderKind::Ollama, test::real_http_client());
  provider.set_api_url(SharedString(api_url));
  return provider;
}

TEST(OllamaModels, ListsTheLocalModelsAsLanguageEntriesInServerOrder) {
  LoopbackServer server;
  // Sent in pieces, so the list must be put together from several parts before it is decoded.
  server.reply("/api/tags", Reply::stream(test::split(kTags, 16)).with_header("Content-Type", "application/json"));
  // The base URL ends in a slash here, and the target checked below has no doubled one.
  auto entries = test::run_task(request_models(ollama_at(server.url("/"))));
  ASSERT_TRUE(entries) << entries.error().message();
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_EQ((*entries)[0].id(), SharedString("qwen3:4b"));
  EXPECT_EQ((*entries)[1].name(), SharedString("llama3.2:latest"));
  EXPECT_TRUE((*entries)[1].is_language());
  auto received = server.requests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "GET");
  EXPECT_EQ(received[0].target, "/api/tags");
}

TEST(OllamaModels, TheListIsFollowedThroughARedirect) {
  LoopbackServer server;
  server.redirect("/old/api/tags", 302, server.url("/api/tags"));
  server.reply("/api/tags", Reply::text(kTags));
  auto entries = test::run_task(request_models(ollama_at(server.url("/old"))));
  ASSERT_TRUE(entries) << entries.error().message();
  EXPECT_EQ(entries->size(), 2u);
  auto received = server.requests();
  // Both hops are recorded: the redirected address first, then the one that holds the list.
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].target, "/old/api/tags");
  EXPECT_EQ(received[1].method, "GET");
  EXPECT_EQ(received[1].target, "/api/tags");
}

TEST(OllamaModels, AFailedOrGarbledListIsAnError) {
  struct Case {
    Reply reply;
    std::string message_start;
  };
  // Three ways to fail: an error status with the server's own text, a good status with a body that
  // isn't JSON, and a body cut off midway, which must surface as a read error and not as a
  // decoding error.
  for (const auto& [reply, message_start] :
       {Case{Reply::text(R"({"error":"server busy"})", 500), "server busy"},
        Case{Reply::text("<html>"), "invalid Ollama model list: "},
        Case{Reply::stream({{R"({"models":[)"}}).cut(), "error reading a body from connection"}}) {
    LoopbackServer server;
    server.reply("/api/tags", reply);
    auto entries = test::run_task(request_models(ollama_at(server.url(""))));
    ASSERT_FALSE(entries) << message_start;
    // rfind from position 0 can match only at the start, so this is a prefix test; the rest of the
    // message may vary.
    EXPECT_EQ(entries.error().message().rfind(message_start, 0), 0u) << entries.error().message();
  }
}

TEST(OllamaProvider, CarriesItsOwnClientThroughClones) {
  auto ollama = Provider::with_defaults(ProviderKind::Ollama, nullptr);
  EXPECT_NE(ollama.ollama_client(), nullptr);
  auto copy = ollama.clone();
  EXPECT_NE(copy.ollama_client(), nullptr);
  // A clone has a client object of its own instead of sharing the pointer.
  EXPECT_NE(copy.ollama_client(), ollama.ollama_client());
  EXPECT_EQ(Provider::with_defaults(ProviderKind::OpenAI, nullptr).ollama_client(), nullptr);
}

}  // namespace
}  // namespace ai::provider::ollama
