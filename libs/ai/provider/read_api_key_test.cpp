/*
 * Covers the three outcomes of storing a looked-up key: replaced or cleared, kept when nothing is
 * stored, and ignored.
 */
#include "ai/provider/read_api_key.h"

#include <gtest/gtest.h>

namespace ai::provider {
namespace {

TEST(StoreReadApiKey, ReplacesTheKeyWithWhatTheStoreHolds) {
  auto openai = Provider::with_defaults(ProviderKind::OpenAI, nullptr);
  store_read_api_key(openai, SharedString("sk-stored"));
  EXPECT_EQ(openai.api_key(), SharedString("sk-stored"));
  // The second read finds nothing and must clear the key set by the first.
  store_read_api_key(openai, std::nullopt);
  EXPECT_FALSE(openai.api_key());
}

TEST(StoreReadApiKey, CopilotKeepsTheEnvironmentTokenWhenNothingIsStored) {
  auto copilot = Provider::with_defaults(ProviderKind::GithubCopilot, nullptr, SharedString("ghp_env"));
  store_read_api_key(copilot, std::nullopt);
  EXPECT_EQ(copilot.api_key(), SharedString("ghp_env"));
  // A stored credential wins over the environment token.
  store_read_api_key(copilot, SharedString("ghp_saved"));
  EXPECT_EQ(copilot.api_key(), SharedString("ghp_saved"));
}

TEST(StoreReadApiKey, OllamaTakesNoKey) {
  auto ollama = Provider::with_defaults(ProviderKind::Ollama, nullptr);
  // The key is dropped without an error.
  store_read_api_key(ollama, SharedString("anything"));
  EXPECT_FALSE(ollama.api_key());
}

}  // namespace
}  // namespace ai::provider
