// What one keystroke in the model picker costs over 2,000 models: ranking (match, stable sort),
// the kind toggles and finding the current model, against the fuzzy matching of the same
// candidate texts alone. Prints the ratio.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ai-ui/components/provider_model_select/provider_model_filter.h"
#include "common/bench_ratio.h"
#include "fuzzy/matcher/fuzzy_matcher.h"

namespace {

using ai::provider::LanguageModel;
using ai::provider::Modality;
using ai::provider::ProviderKind;
using ai::provider::ProviderModel;

// Also the multiplier of both items-processed counters, so the two benchmarks report their rates
// per model over the same count.
constexpr int kModels = 2000;
constexpr const char* kSearch = "gpt4";

// Models of four providers with names in the style of the providers' lists.
const std::vector<ProviderModel>& models() {
  // Built on the first call and shared afterwards. Both benchmarks call this before their timed
  // loop, so building the list is in neither time.
  static const std::vector<ProviderModel> list = [] {
    const ProviderKind kinds[] = {ProviderKind::OpenRouter, ProviderKind::OpenAI, ProviderKind::Ollama,
                                  ProviderKind::HuggingFace};
    const char* providers[] = {"OpenRouter", "OpenAI", "Ollama", "Hugging Face"};
    const char* families[] = {"gpt-4o",         "claude-3.5-sonnet",  "llama-3.1-70b-instruct", "mistral-large",
                              "gemini-1.5-pro", "qwen-2.5-coder-32b", "deepseek-r1-distill",    "phi-4-mini"};
    std::vector<ProviderModel> built;
    // The index picks the provider by i % 4 and the family by i % 8, and its suffix keeps the
    // names distinct: i = 5 gives OpenAI with "qwen-2.5-coder-32b-v5".
    for (int i = 0; i < kModels; ++i) {
      ai::provider::ProviderConfig config;
      config.id = vara::SharedString(ai::provider::kind_id(kinds[i % 4]));
      config.name = vara::SharedString(providers[i % 4]);
      LanguageModel model;
      model.name = vara::SharedString(std::string(families[i % 8]) + "-v" + std::to_string(i));
      model.id = model.name;
      model.output_modalities = {Modality::Text};
      built.push_back(ProviderModel{std::move(model), ai::provider::Provider(kinds[i % 4], std::move(config))});
    }
    return built;
  }();
  return list;
}

void BM_PickerUpdate(benchmark::State& state) {
  const auto& list = models();
  ai_ui::ProviderModelFilterState filter;
  // Must be set, since the timed loop dereferences this optional without testing it.
  filter.search_text = kSearch;
  filter.is_text_active = true;
  const std::optional<std::string> provider = "open-ai", model = "gpt-4o-v1";
  for (auto _ : state) {
    // Ranked afresh in each round, because the next step removes rows from the result; the shared
    // list and the filter stay as they are.
    std::vector<ai_ui::ProviderModelRow> rows = ai_ui::filter_provider_models(*filter.search_text, list);
    // The order of the remaining rows is kept, so the ranking needs no second sort.
    std::erase_if(rows, [&](const ai_ui::ProviderModelRow& row) { return !ai_ui::matches_model_kinds(filter, row); });
    benchmark::DoNotOptimize(ai_ui::selected_row(rows, provider, model));
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * kModels);
}
BENCHMARK(BM_PickerUpdate)->Unit(benchmark::kMicrosecond);

void BM_MatchingAlone(benchmark::State& state) {
  const auto& list = models();
  // Joined before the timed loop, so that the baseline holds no string building. A candidate is
  // the provider's name, a space and the model's name, as in "OpenAI qwen-2.5-coder-32b-v5".
  std::vector<std::string> candidates;
  for (const ProviderModel& model : list)
    candidates.push_back(std::string(model.provider.name().view()) + " " + std::string(model.model.name().view()));
  for (auto _ : state) {
    // A new matcher for each round: its construction is part of the time, and nothing it holds
    // carries over to the next round.
    fuzzy::FuzzyMatcher matcher;
    for (const std::string& candidate : candidates) benchmark::DoNotOptimize(matcher.match(candidate, kSearch));
  }
  state.SetItemsProcessed(state.iterations() * kModels);
}
BENCHMARK(BM_MatchingAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The strings are the names BENCHMARK registers, taken from the functions, so renaming either
  // function means changing its string here.
  return bench_support::run_with_ratios(
      argc, argv, {{"model picker update / matching alone (2,000 models)", "BM_PickerUpdate", "BM_MatchingAlone"}});
}
