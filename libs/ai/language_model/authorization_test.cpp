/*
 * Pins down the request headers and the missing-key rules for a sample of provider kinds, without
 * sending anything. headers_of reduces a header map to its entries, which are compared as a list,
 * so names, values, count and order must all match. The missing-key test starts from default
 * providers that hold no key.
 */
#include "ai/language_model/authorization.h"

#include <gtest/gtest.h>

namespace ai::language_model {
namespace {

using provider::Provider;
using provider::ProviderKind;
using vara::SharedString;

std::vector<http_client::HeaderMap::Entry> headers_of(ProviderKind kind, std::optional<std::string_view> key) {
  auto headers = request_headers(kind, key);
  EXPECT_TRUE(headers) << headers.error().message();
  // After a failure the empty list lets the test go on, so headers is not dereferenced without a
  // value.
  return headers ? headers->entries() : std::vector<http_client::HeaderMap::Entry>{};
}

TEST(RequestHeaders, CarryTheKeyAsEachFamilyExpectsInOrder) {
  using Entries = std::vector<http_client::HeaderMap::Entry>;
  EXPECT_EQ(headers_of(ProviderKind::OpenAI, "sk-1"),
            (Entries{{"Content-Type", "application/json"}, {"Authorization", "Bearer sk-1"}}));
  EXPECT_EQ(headers_of(ProviderKind::Anthropic, "k"),
            (Entries{{"Content-Type", "application/json"}, {"anthropic-version", "2023-06-01"}, {"x-api-key", "k"}}));
  EXPECT_EQ(headers_of(ProviderKind::GoogleAI, "g"),
            (Entries{{"Content-Type", "application/json"}, {"x-goog-api-key", "g"}}));
  EXPECT_EQ(
      headers_of(ProviderKind::AmazonBedrock, "b"),
      (Entries{{"Content-Type", "application/json"}, {"Accept", "application/json"}, {"Authorization", "Bearer b"}}));
  // LM Studio sends no key even when one is stored.
  EXPECT_EQ(headers_of(ProviderKind::LMStudio, "stored"), (Entries{{"Content-Type", "application/json"}}));
}

TEST(RequestHeaders, AKeyThatCannotBeAHeaderValueFailsWithoutShowingIt) {
  // The line break would let the rest of the key pass as a header of its own. The refusal must
  // still say which header could not be built.
  auto headers = request_headers(ProviderKind::XAI, "secret\r\nX-Evil: 1");
  ASSERT_FALSE(headers);
  EXPECT_EQ(headers.error().message().find("secret"), std::string::npos);
  EXPECT_NE(headers.error().message().find("Authorization"), std::string::npos);
}

TEST(MissingKey, EachFamilyFailsWithItsTextAndChecksAtItsTime) {
  auto provider = Provider::with_defaults(ProviderKind::OpenAI, nullptr);
  auto key = required_api_key(provider);
  ASSERT_FALSE(key);
  EXPECT_EQ(key.error().message(), "Provide your OpenAI API key in settings to continue");

  auto copilot = Provider::with_defaults(ProviderKind::GithubCopilot, nullptr);
  EXPECT_EQ(required_api_key(copilot).error().message(), "Provide your GitHub Copilot API key in settings to continue");
  EXPECT_EQ(missing_key_text(ProviderKind::OpenRouter, "OpenRouter"),
            "provide your Open Router API key in the settings to continue");
  // The given name Bedrock is ignored in favour of the fixed text; kinds without one, such as
  // OpenAI above, use the name.
  EXPECT_EQ(missing_key_text(ProviderKind::AmazonBedrock, "Bedrock"),
            "provide your Amazon Bedrock API key in the settings to continue");

  provider.set_api_key(SharedString("  "));
  EXPECT_EQ(*required_api_key(provider), "  ");  // only an absent key is missing here

  EXPECT_EQ(key_check(ProviderKind::GoogleAI), KeyCheck::First);
  // Vercel and GitHub Copilot both send a key, but a missing one is noticed before the record is
  // built for the first and after it for the second.
  EXPECT_EQ(key_check(ProviderKind::Vercel), KeyCheck::First);
  EXPECT_EQ(key_check(ProviderKind::GithubCopilot), KeyCheck::AfterRecord);
  EXPECT_EQ(key_check(ProviderKind::LMStudio), KeyCheck::None);
  EXPECT_EQ(key_check(ProviderKind::Ollama), KeyCheck::None);
}

}  // namespace
}  // namespace ai::language_model
