/*
 * Checks ranking, kind toggles and selection against one fixed list of eight models. Each test
 * builds the list into a local first and keeps it alive, because the rows it gets back point into
 * that vector. Expected results are written as model names, so order and membership are checked in
 * one comparison.
 */
#include "ai-ui/components/provider_model_select/provider_model_filter.h"

#include <gtest/gtest.h>

#include "ai-ui/components/provider_model_select/test_models.h"
#include "fuzzy/matcher/fuzzy_matcher.h"

#include <string>
#include <vector>

namespace ai_ui {
namespace {

using ai::provider::ImageModel;
using ai::provider::LanguageModel;
using ai::provider::Modality;
using ai::provider::ModelEntry;
using ai::provider::Provider;
using ai::provider::ProviderConfig;
using ai::provider::ProviderKind;
using ai::provider::ProviderModel;
using ai::provider::VideoModel;
using test::model;
using test::provider_model;

// The picker's list, in the order the application keeps it.
std::vector<ProviderModel> models() {
  // The entries are chosen to differ in one respect each: letter case, missing outputs, audio
  // output, or two output kinds. "gpt-4o" and "GPT-4o" differ in case so that a list of bare model
  // names still tells the two providers' entries apart.
  std::vector<ProviderModel> list;
  list.push_back(provider_model(ProviderKind::OpenAI, "OpenAI", model<LanguageModel>("gpt-4o", {}, {Modality::Text})));
  list.push_back(
      provider_model(ProviderKind::OpenRouter, "OpenRouter", model<LanguageModel>("GPT-4o", {}, {Modality::Text})));
  // Names no modalities, which makes it the case for the rule that such a language model counts as
  // text.
  list.push_back(provider_model(ProviderKind::Ollama, "Ollama", model<LanguageModel>("llama3", {}, {})));
  list.push_back(
      provider_model(ProviderKind::Stability, "Stability", model<ImageModel>("sdxl", {}, {Modality::Image})));
  list.push_back(
      provider_model(ProviderKind::KlingAI, "Kling AI", model<VideoModel>("kling-v1", {}, {Modality::Video})));
  // A language model, but with audio named as its output: the rule for missing outputs does not
  // apply, so the text toggle drops it.
  list.push_back(provider_model(ProviderKind::OpenAI, "OpenAI", model<LanguageModel>("tts-1", {}, {Modality::Audio})));
  // Two output kinds, so either the text or the image toggle alone keeps it.
  list.push_back(provider_model(ProviderKind::OpenAI, "OpenAI",
                                model<LanguageModel>("gpt-image", {}, {Modality::Text, Modality::Image})));
  // The counterpart of llama3: no outputs either, but not a language model, so it shows only while
  // no toggle is on.
  list.push_back(provider_model(ProviderKind::LMStudio, "LM Studio", model<ImageModel>("flux", {}, {})));
  return list;
}

// Reads through each row's pointer, so the list the rows were ranked from must still exist. The
// names are copied and outlive it.
std::vector<std::string> names(const std::vector<ProviderModelRow>& rows) {
  std::vector<std::string> found;
  for (const ProviderModelRow& row : rows) found.emplace_back(row.provider_model->model.name().view());
  return found;
}

TEST(FilterProviderModels, RanksByTheMatchOfProviderAndModelNameKeepingListOrderOnTies) {
  const std::vector<ProviderModel> list = models();
  struct Case {
    const char* search;
    std::vector<std::string> expected;
  };
  for (const Case& c : std::vector<Case>{
           {"", {"gpt-4o", "GPT-4o", "llama3", "sdxl", "kling-v1", "tts-1", "gpt-image", "flux"}},
           // The two "OpenAI gpt-…" score the same and keep their list order; "OpenRouter GPT-4o"
           // matches in the other case and scores less.
           {"gpt", {"gpt-4o", "gpt-image", "GPT-4o"}},
           {"GPT", {"GPT-4o"}},
           {"ai gpt", {"gpt-4o", "gpt-image"}},
           {"xyz", {}},
       }) {
    // Names the search text in a failure, since the cases all run through the same expectations.
    SCOPED_TRACE(c.search);
    std::vector<ProviderModelRow> rows = filter_provider_models(c.search, list);
    EXPECT_EQ(names(rows), c.expected);
    if (std::string_view(c.search) == "gpt") {
      // A second matcher scores the candidate written out in full, which pins its form: provider
      // name, one space, model name. The scores are compared with an optional, so a failed match
      // here would fail the test too.
      fuzzy::FuzzyMatcher matcher;
      EXPECT_EQ(rows[0].score, matcher.match("OpenAI gpt-4o", "gpt"));
      // Equal scores at 0 and 1 prove that "gpt-4o" precedes "gpt-image" by list order and not by
      // a better match.
      EXPECT_EQ(rows[1].score, rows[0].score);
      EXPECT_EQ(rows[2].score, matcher.match("OpenRouter GPT-4o", "gpt"));
      EXPECT_LT(rows[2].score, rows[0].score);
    }
    if (std::string_view(c.search).empty()) {
      for (const ProviderModelRow& row : rows) EXPECT_EQ(row.score, 0);
    }
  }
}

TEST(MatchesModelKinds, TogglesAddUpOverOutputKinds) {
  const std::vector<ProviderModel> list = models();
  struct Case {
    bool text, image, video;
    std::vector<std::string> expected;
  };
  for (const Case& c : std::vector<Case>{
           {false, false, false, {"gpt-4o", "GPT-4o", "llama3", "sdxl", "kling-v1", "tts-1", "gpt-image", "flux"}},
           // A local language model that names no output is a text model; an image model without
           // outputs and an audio model pass no toggle.
           {true, false, false, {"gpt-4o", "GPT-4o", "llama3", "gpt-image"}},
           {false, true, false, {"sdxl", "gpt-image"}},
           {false, false, true, {"kling-v1"}},
           {true, false, true, {"gpt-4o", "GPT-4o", "llama3", "kling-v1", "gpt-image"}},
       }) {
    // The message writes a bool as a word, so the text and video case is traced as
    // "truefalsetrue".
    SCOPED_TRACE(::testing::Message() << c.text << c.image << c.video);
    ProviderModelFilterState state;
    state.is_text_active = c.text;
    state.is_image_active = c.image;
    state.is_video_active = c.video;
    // An empty search keeps all eight models in list order, which leaves the toggles as the only
    // thing that can remove a row.
    std::vector<ProviderModelRow> rows = filter_provider_models("", list);
    std::erase_if(rows, [&](const ProviderModelRow& row) { return !matches_model_kinds(state, row); });
    EXPECT_EQ(names(rows), c.expected);
  }
}

TEST(SelectedRow, IsTheFirstRowOfTheCurrentProviderAndModel) {
  const std::vector<ProviderModel> list = models();
  // The rows are gpt-4o, gpt-image and GPT-4o at positions 0, 1 and 2. The lookups below use
  // provider ids such as "open-ai", not display names such as "OpenAI".
  std::vector<ProviderModelRow> rows = filter_provider_models("gpt", list);
  EXPECT_EQ(selected_row(rows, "open-ai", "gpt-image"), 1u);
  EXPECT_EQ(selected_row(rows, "open-router", "GPT-4o"), 2u);
  EXPECT_EQ(selected_row(rows, "open-ai", "llama3"), std::nullopt) << "not among the rows";
  EXPECT_EQ(selected_row(rows, "ollama", "gpt-4o"), std::nullopt) << "another provider's model id";
  EXPECT_EQ(selected_row(rows, std::nullopt, "gpt-4o"), std::nullopt);
  EXPECT_EQ(selected_row(rows, "open-ai", std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace ai_ui
