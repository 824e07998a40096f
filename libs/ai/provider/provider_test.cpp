/*
 * Pins the provider catalogue's contract from the outside: default values, the choice between a
 * stored model list and the placeholder, debug text, cloning, list ordering and placeholder
 * lookup. Providers are created with a null HTTP client, which is enough because these tests read
 * and set values and send no request. The model tests turn on two states that must stay apart:
 * whether a usable key is set, which matters to keyed providers, and whether a list has been
 * fetched, which matters to local ones. Many expectations compare whole strings, so a change of
 * wording in the catalogue has to be made here too.
 */
#include "ai/provider/provider.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ai/provider/anthropic/catalogue.h"
#include "ai/provider/replicate/catalogue.h"

namespace ai::provider {
namespace {

// Passing nullopt leaves the key absent, while an empty string is stored as a key that is present
// but blank. The debug test relies on the difference: the first prints None, the second prints
// dots.
Provider with_key(ProviderKind kind, std::optional<std::string> key) {
  Provider provider = Provider::with_defaults(kind, nullptr);
  if (key) provider.set_api_key(SharedString(*key));
  return provider;
}

TEST(ProviderCatalogue, DefaultsOfEveryCreatedProvider) {
  struct Case {
    ProviderKind kind;
    std::string_view id, name, url, icon;
  };
  // Vercel is the row where icon and id differ, so a lookup that returned the id as the icon would
  // fail there.
  for (const auto& c : std::vector<Case>{
           {ProviderKind::OpenAI, "open-ai", "OpenAI", "https://api.openai.com", "open-ai"},
           {ProviderKind::Stability, "stability", "Stability", "https://api.stability.ai/v2beta/stable-image",
            "stability"},
           {ProviderKind::GoogleAI, "google-ai", "GoogleAI", "https://generativelanguage.googleapis.com/v1beta",
            "google-ai"},
           {ProviderKind::Vercel, "vercel", "Vercel", "https://api.v0.dev", "v0"},
           {ProviderKind::GithubCopilot, "github-copilot", "GitHub Copilot", "https://api.githubcopilot.com",
            "github-copilot"},
           {ProviderKind::KlingAI, "kling-ai", "Kling AI", "https://api-singapore.klingai.com", "kling-ai"},
           {ProviderKind::LMStudio, "lm-studio", "LM Studio", "http://localhost:1234", "lm-studio"},
           {ProviderKind::Ollama, "ollama", "Ollama", "http://localhost:11434", "ollama"},
           {ProviderKind::AmazonBedrock, "amazon-bedrock", "Amazon Bedrock",
            "https://bedrock-runtime.us-east-1.amazonaws.com", "amazon-bedrock"},
       }) {
    Provider provider = Provider::with_defaults(c.kind, nullptr);
    EXPECT_EQ(provider.id(), c.id);
    EXPECT_EQ(provider.name(), c.name);
    EXPECT_EQ(provider.api_url(), c.url);
    EXPECT_EQ(icon_name(c.kind), c.icon);
    // This holds for GitHub Copilot as well, because the environment token argument is left at its
    // nullopt default.
    EXPECT_FALSE(provider.api_key());
  }
  EXPECT_EQ(icon_asset_path(icon_name(ProviderKind::Vercel)), "ai-icons/v0.svg");
  EXPECT_EQ(Provider::created_kinds().size(), 15u);
  // Creation order is not declaration order: Amazon Bedrock has enum index 11 and Replicate 14,
  // yet Bedrock is created last. A position in this array therefore must not be used to index a
  // per-provider table.
  EXPECT_EQ(Provider::created_kinds().back(), ProviderKind::AmazonBedrock);
}

TEST(ProviderCatalogue, InstructionsEndInTheKeyPageLink) {
  EXPECT_EQ(Provider::with_defaults(ProviderKind::OpenAI, nullptr).instructions(),
            "Enter your OpenAI API key to use ChatGPT models.\n"
            "[How to get OpenAI API key](https://platform.openai.com/api-keys).");
  EXPECT_EQ(Provider::with_defaults(ProviderKind::Ollama, nullptr).instructions(),
            "Set the URL for your custom Ollama server.");
  EXPECT_EQ(Provider::with_defaults(ProviderKind::GithubCopilot, nullptr).instructions(),
            "Uses your GitHub Copilot token for AI models.\nRequires a valid GITHUB_TOKEN environment variable.");
}

TEST(ProviderModels, KeyedProvidersListPlaceholderUntilAUsableKeyIsStored) {
  // Both keys count as unusable: one is absent, the other only white space. U+3000 is the
  // ideographic space, three bytes in UTF-8, so a check that knew only ASCII blanks would take
  // this key as usable.
  for (std::optional<std::string> key : {std::optional<std::string>(), std::optional<std::string>(" \t\u3000 ")}) {
    auto models = with_key(ProviderKind::Anthropic, key).models();
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0].id(), "anthropic");
    EXPECT_EQ(models[0].name(), "Anthropic Models");
    // The placeholder is a notice in the list rather than a model to pick, so it comes disabled.
    EXPECT_FALSE(models[0].is_enabled());
  }
  // No fetch happens in between: the list is already stored at creation, and a usable key merely
  // lets models() return it.
  auto models = with_key(ProviderKind::Anthropic, "sk-ant").models();
  ASSERT_EQ(models.size(), 15u);
  EXPECT_EQ(models.front().id(), "claude-opus-4-6");
  EXPECT_EQ(models.back().id(), "claude-3-haiku-20240307");
  for (const auto& entry : models) {
    ASSERT_TRUE(entry.language());
    EXPECT_EQ(entry.language()->max_token_count, 200000u);
    EXPECT_EQ(entry.language()->is_reasoning_supported, entry.id() != "claude-3-haiku-20240307");
  }
}

TEST(ProviderModels, LocalProvidersDependOnTheFetchedListOnly) {
  Provider lm_studio = Provider::with_defaults(ProviderKind::LMStudio, nullptr);
  ASSERT_EQ(lm_studio.models().size(), 1u);
  EXPECT_EQ(lm_studio.models()[0].description(), SharedString("Run your local LM Studio to retrieve models."));
  lm_studio.set_api_key(SharedString("key"));
  EXPECT_EQ(lm_studio.models().size(), 1u) << "a key changes nothing for a local server";
  // An absent list and an empty one mean different things: absent is "not fetched yet" and gives
  // the placeholder, empty is "fetched, nothing there" and gives no entries.
  lm_studio.set_models(std::vector<ModelEntry>{});
  EXPECT_TRUE(lm_studio.models().empty()) << "an empty fetch lists nothing, not the placeholder";
}

TEST(ProviderModels, GithubCopilotTakesTheEnvironmentToken) {
  EXPECT_FALSE(Provider::with_defaults(ProviderKind::GithubCopilot, nullptr).api_key());
  Provider copilot = Provider::with_defaults(ProviderKind::GithubCopilot, nullptr, SharedString("ghp_token"));
  EXPECT_EQ(copilot.api_key(), SharedString("ghp_token"));
  // The token is handed over for another kind and must be ignored, or OpenAI would start with a
  // GitHub key.
  EXPECT_FALSE(Provider::with_defaults(ProviderKind::OpenAI, nullptr, SharedString("ghp_token")).api_key());
}

// Six characters or more show the first five, so "12345678" becomes "12345..."; five or fewer show
// none, since the prefix would be the whole key. The last case has six characters in seven bytes:
// a cut after five bytes would lose the "e", and other keys could be split inside a character.
TEST(ProviderDebug, MasksTheKeyByCharacters) {
  struct Case {
    std::optional<std::string> key;
    std::string shown;
  };
  for (const auto& c : std::vector<Case>{
           {std::nullopt, "\"None\""},
           {"12345678", "\"12345...\""},
           {"12345", "\"...\""},
           {"", "\"...\""},
           {"\u00e9bcdef", "\"\u00e9bcde...\""},
       }) {
    std::string text = with_key(ProviderKind::OpenAI, c.key).fmt_debug();
    // Matching the end of the text works only while api_key is the last member printed.
    EXPECT_TRUE(text.ends_with("api_key: " + c.shown + " })")) << text;
  }
}

TEST(ProviderDebug, NamesTheVariantAndRecordAndEscapesTexts) {
  Provider copilot = Provider::with_defaults(ProviderKind::GithubCopilot, nullptr);
  // The line break in the instructions appears as a backslash and an "n", which keeps the debug
  // text on one line. The model list and the HTTP client are not printed.
  EXPECT_EQ(copilot.fmt_debug(),
            "GithubCopilot(GithubCopilotProvider { id: \"github-copilot\", name: \"GitHub Copilot\", instructions: "
            "\"Uses your GitHub Copilot token for AI models.\\nRequires a valid GITHUB_TOKEN environment variable.\", "
            "api_url: \"https://api.githubcopilot.com\", api_key: \"None\" })");
  EXPECT_TRUE(Provider::with_defaults(ProviderKind::Vercel, nullptr).fmt_debug().starts_with("Vercel(XAIProvider { "));
}

TEST(ProviderClone, SharesTextsAndCopiesModels) {
  // The key is needed for the last checks: without one, models() would return the placeholder for
  // both values and hide the stored lists.
  Provider original = with_key(ProviderKind::Replicate, "r8_key");
  Provider copy = original.clone();
  // Equal data pointers show that the clone shares the text buffer instead of holding an equal
  // copy.
  EXPECT_EQ(copy.api_url().data(), original.api_url().data());
  copy.set_models(std::vector<ModelEntry>{});
  EXPECT_EQ(original.models().size(), replicate::catalogue().size());
  EXPECT_TRUE(copy.models().empty());
}

TEST(ModelEntryOrder, LanguageNamesBytewiseOthersFirstAndStable) {
  auto language = [](std::string_view id, std::string_view name) {
    LanguageModel model;
    model.id = SharedString(id);
    model.name = SharedString(name);
    return ModelEntry(model);
  };
  ImageModel image;
  image.id = SharedString::from_static("img");
  image.name = SharedString::from_static("Zzz");
  // Sorted, the image entry leads, then "alph" comes before "alpha" because a prefix is smaller.
  // The two "beta" entries compare equal, so b1 stays ahead of b2 only because the sort is stable.
  std::vector<ModelEntry> list = {language("b1", "beta"), language("a", "alpha"), ModelEntry(image),
                                  language("b2", "beta"), language("ab", "alph")};
  std::stable_sort(list.begin(), list.end(), model_entry_name_less);
  std::vector<std::string> ids;
  for (const auto& entry : list) ids.push_back(entry.id().str());
  EXPECT_EQ(ids, (std::vector<std::string>{"img", "ab", "a", "b1", "b2"}));
}

TEST(Placeholders, EveryProviderHasOneAndIdsAreRecognised) {
  EXPECT_EQ(placeholder_entry(ProviderKind::OpenRouter).name(), "Open Router Models");
  EXPECT_EQ(placeholder_entry(ProviderKind::AmazonBedrock).description(),
            SharedString("Provide your Amazon Bedrock API key in settings to retrieve models."));
  // Comparing addresses, not values, checks that repeated calls return the same object.
  EXPECT_EQ(&placeholder_entry(ProviderKind::OpenAI), &placeholder_entry(ProviderKind::OpenAI));
  EXPECT_TRUE(is_placeholder_id("ollama"));
  EXPECT_FALSE(is_placeholder_id("llama3"));
  EXPECT_EQ(missing_key_message("OpenAI"), "Provide your OpenAI API key in settings to continue");
}

}  // namespace
}  // namespace ai::provider
