#include "ai/provider/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ai/provider/provider.h"

namespace ai::provider {
namespace {

std::vector<ModelEntry> starting_list(ProviderKind kind) {
  auto models = Provider::with_defaults(kind, nullptr).config().models;
  return models ? *models : std::vector<ModelEntry>{};
}

const ModelEntry& entry_with_id(const std::vector<ModelEntry>& entries, std::string_view id) {
  auto found = std::find_if(entries.begin(), entries.end(), [&](const ModelEntry& e) { return e.id() == id; });
  if (found == entries.end()) ADD_FAILURE() << "no entry " << id;
  return *found;
}

std::vector<Modality> input_of(const std::vector<ModelEntry>& entries, std::string_view id) {
  return entry_with_id(entries, id).input_modalities();
}

TEST(ModelCatalogues, EachProviderStartsWithItsListInOrder) {
  struct Case {
    ProviderKind kind;
    std::size_t language, image, video;
    std::string_view first, last;
  };
  const std::vector<Case> cases = {
      {ProviderKind::XAI, 15, 3, 1, "grok-4-1-fast-reasoning", "grok-imagine-video"},
      {ProviderKind::Vercel, 2, 0, 0, "VZeroOnePointFiveLarge", "VZeroOnePointFiveMedium"},
      {ProviderKind::GithubCopilot, 20, 0, 0, "claude-sonnet-4.5", "grok-code-fast-1"},
      {ProviderKind::DeepSeek, 2, 0, 0, "deepseek-chat", "deepseek-reasoner"},
      {ProviderKind::HuggingFace, 35, 2, 0, "meta-llama/Llama-3.1-8B-Instruct",
       "stabilityai/stable-diffusion-3-medium-diffusers"},
  };
  for (const auto& c : cases) {
    auto entries = starting_list(c.kind);
    ASSERT_EQ(entries.size(), c.language + c.image + c.video) << kind_name(c.kind);
    EXPECT_EQ(entries.front().id(), c.first);
    EXPECT_EQ(entries.back().id(), c.last);
    // Language entries first, then image entries, then video entries.
    for (std::size_t i = 0; i < entries.size(); ++i) {
      auto expected = i < c.language             ? ModelEntry::Kind::Language
                      : i < c.language + c.image ? ModelEntry::Kind::Image
                                                 : ModelEntry::Kind::Video;
      EXPECT_EQ(entries[i].kind(), expected) << entries[i].id().view();
      EXPECT_FALSE(entries[i].is_enabled()) << "enabled only by the provider models' rebuild";
      const auto& output = entries[i].output_modalities();
      ASSERT_EQ(output.size(), 1u);
      EXPECT_EQ(output[0], expected == ModelEntry::Kind::Language ? Modality::Text
                           : expected == ModelEntry::Kind::Image  ? Modality::Image
                                                                  : Modality::Video);
    }
  }
  EXPECT_TRUE(starting_list(ProviderKind::OpenRouter).empty()) << "fetched from the server";
}

TEST(ModelCatalogues, RowsCarryTheirOwnLimitsAndCapabilities) {
  using enum Modality;
  auto x_ai = starting_list(ProviderKind::XAI);
  auto copilot = starting_list(ProviderKind::GithubCopilot);
  auto deep_seek = starting_list(ProviderKind::DeepSeek);
  // The same id differs between catalogues.
  EXPECT_EQ(entry_with_id(x_ai, "grok-code-fast-1").language()->max_token_count, 256000u);
  EXPECT_EQ(entry_with_id(copilot, "grok-code-fast-1").language()->max_token_count, 131072u);
  EXPECT_EQ(entry_with_id(x_ai, "grok-4-1-fast-reasoning").language()->max_token_count, 2000000u);
  EXPECT_EQ(entry_with_id(x_ai, "grok-2-vision").language()->max_token_count, 8192u);
  EXPECT_EQ(input_of(x_ai, "grok-4-fast-reasoning"), std::vector<Modality>{Text});
  EXPECT_EQ(input_of(x_ai, "grok-4"), (std::vector<Modality>{Text, Image}));
  EXPECT_FALSE(entry_with_id(x_ai, "grok-4-fast-non-reasoning").language()->is_reasoning_supported);
  EXPECT_TRUE(entry_with_id(x_ai, "grok-3-mini-fast").language()->is_reasoning_supported);
  EXPECT_EQ(entry_with_id(x_ai, "grok-2-image-1212").description(),
            SharedString("Our latest image generation model that can generate vivid, realistic images based on a "
                         "text prompt. Excels at generating images for marketing, social media, and entertainment."));
  EXPECT_EQ(input_of(x_ai, "grok-imagine-video"), (std::vector<Modality>{Text, Image}));
  EXPECT_FALSE(entry_with_id(copilot, "claude-opus-41").language()->is_reasoning_supported);
  EXPECT_EQ(input_of(copilot, "gemini-3-pro-preview"), (std::vector<Modality>{Text, Image, Audio}));
  EXPECT_EQ(entry_with_id(copilot, "gpt-5-mini").name(), "GPT-5-mini");
  EXPECT_EQ(entry_with_id(deep_seek, "deepseek-chat").language()->max_token_count, 64000u);
  EXPECT_TRUE(entry_with_id(deep_seek, "deepseek-reasoner").language()->is_reasoning_supported);
  auto vercel = starting_list(ProviderKind::Vercel);
  EXPECT_EQ(entry_with_id(vercel, "VZeroOnePointFiveMedium").name(), "v0-1.5-md");
  EXPECT_EQ(entry_with_id(vercel, "VZeroOnePointFiveLarge").language()->max_token_count, 512000u);
  for (const auto& list : {x_ai, copilot, deep_seek, vercel})
    for (const auto& entry : list)
      if (entry.language()) {
        EXPECT_FALSE(entry.language()->is_web_search_supported) << entry.id().view();
      }
}

TEST(ModelCatalogues, HuggingFaceEntriesDeclareNothingBeyondText) {
  auto entries = starting_list(ProviderKind::HuggingFace);
  for (const auto& entry : entries) {
    EXPECT_EQ(entry.input_modalities(), std::vector<Modality>{Modality::Text}) << entry.id().view();
    if (const auto* language = entry.language()) {
      EXPECT_EQ(language->max_token_count, 0u);
      EXPECT_FALSE(language->is_reasoning_supported || language->is_web_search_supported ||
                   language->is_top_k_supported);
    }
  }
  EXPECT_EQ(entries[34].id(), "moonshotai/Kimi-K2-Instruct");
  EXPECT_EQ(entries[35].name(), "FLUX.1 dev");
}

}  // namespace
}  // namespace ai::provider
