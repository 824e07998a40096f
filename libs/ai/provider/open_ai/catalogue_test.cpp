/*
 * Pins the model list by position. The first test checks the order and size of the three groups,
 * the second reads sample language rows in full, and the third checks the lookup from id text back
 * to position. All three rest on the same indexes, so a model inserted anywhere but at the end
 * moves the numbers expected here.
 */
#include "ai/provider/open_ai/catalogue.h"

#include <gtest/gtest.h>

#include "ai/provider/provider.h"

namespace ai::provider::open_ai {
namespace {

// The entries checked lie at the group borders: language models fill 0 to 64, the six image models
// 65 to 70 and the five video models 71 to 75.
TEST(OpenAICatalogue, LanguageThenImageThenVideoModels) {
  auto entries = catalogue();
  // ASSERT, not EXPECT: a list of another size ends the test before the fixed indexes below are
  // used.
  ASSERT_EQ(entries.size(), 76u);
  EXPECT_EQ(entries[0].id(), SharedString("gpt-5.4-pro-2026-03-05"));
  EXPECT_EQ(entries[64].id(), SharedString("o1-pro"));
  EXPECT_EQ(entries[65].id(), SharedString("gpt-image-1.5"));
  EXPECT_TRUE(entries[65].image());
  EXPECT_EQ(entries[70].id(), SharedString("dall-e-2"));
  EXPECT_EQ(entries[70].input_modalities(), std::vector{Modality::Text});
  EXPECT_EQ(entries[71].id(), SharedString("sora-2"));
  EXPECT_EQ(entries[75].id(), SharedString("sora-2-2025-12-08"));
  EXPECT_EQ(entries[75].input_modalities(), (std::vector{Modality::Text, Modality::Image}));
  EXPECT_EQ(entries[75].output_modalities(), std::vector{Modality::Video});
  EXPECT_EQ(Provider::with_defaults(ProviderKind::OpenAI, nullptr).config().models->size(), 76u);
}

TEST(OpenAICatalogue, RowsCarryTheirContextSizeModalitiesAndFlags) {
  struct Row {
    std::size_t index;
    std::string_view id;
    std::string_view name;
    std::uint64_t tokens;
    bool image_in, image_out, reasoning, web_search;
  };
  const Row rows[] = {
      {3, "gpt-5.4", "GPT-5.4", 400000, true, false, true, true},
      {4, "gpt-5.3-codex", "GPT-5.3 Codex", 400000, true, false, true, false},
      {19, "gpt-5-pro", "GPT-5 Pro", 272000, true, false, true, false},
      {27, "gpt-5", "GPT-5", 272000, true, true, true, true},
      {33, "gpt-4.1", "GPT-4.1", 1047576, true, true, false, true},
      {37, "gpt-4o-mini", "GPT-4o mini", 128000, true, false, false, false},
      {39, "gpt-4o-search-preview", "GPT-4o Search Preview", 128000, true, false, false, true},
      {45, "gpt-4", "GPT-4", 8192, true, false, false, false},
      {49, "gpt-3.5-turbo", "GPT-3.5 turbo", 16385, false, false, false, false},
      {50, "codex-mini-latest", "Codex Mini", 200000, true, false, true, false},
      {56, "o3-mini", "o3-mini", 200000, false, false, true, false},
      {62, "o1-mini", "o1-mini", 128000, false, false, true, false},
  };
  auto entries = catalogue();
  for (const auto& row : rows) {
    const LanguageModel* model = entries.at(row.index).language();
    // Ends the whole test, not just this row, because the lines below go through the pointer.
    ASSERT_TRUE(model) << row.id;
    EXPECT_EQ(model->id, SharedString(row.id));
    EXPECT_EQ(model->name, SharedString(row.name));
    EXPECT_EQ(model->max_token_count, row.tokens) << row.id;
    // Only the number of modalities is compared: gpt-4.1 has both image flags and gives 2 and 2,
    // o3-mini has neither and gives 1 and 1.
    EXPECT_EQ(model->input_modalities.size(), row.image_in ? 2u : 1u) << row.id;
    EXPECT_EQ(model->output_modalities.size(), row.image_out ? 2u : 1u) << row.id;
    EXPECT_EQ(model->is_reasoning_supported, row.reasoning) << row.id;
    EXPECT_EQ(model->is_web_search_supported, row.web_search) << row.id;
    EXPECT_FALSE(model->is_enabled);
  }
}

TEST(OpenAICatalogue, ParsesLanguageModelIdsExactly) {
  EXPECT_EQ(parse_language_model_id("gpt-5"), 27u);
  EXPECT_EQ(parse_language_model_id("o1-pro"), 64u);
  // Near misses: other case, a space before or after, an image model's id and the empty text.
  for (std::string_view id : {"GPT-5", " gpt-5", "gpt-5 ", "GPT-5 mini", "gpt-image-1", ""})
    EXPECT_FALSE(parse_language_model_id(id)) << id;
}

}  // namespace
}  // namespace ai::provider::open_ai
