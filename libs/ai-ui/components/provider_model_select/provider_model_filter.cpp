/*
 * Ranks models against a search text, tests a row against the kind toggles and finds the current
 * model among the rows. The functions share no state: the caller narrows the ranked rows with the
 * toggles before looking up the selection, so the position found counts in the narrowed list. Rows
 * point into the span of models, which has to stay in place through all of these steps.
 */
#include "ai-ui/components/provider_model_select/provider_model_filter.h"

#include <algorithm>

#include "fuzzy/matcher/fuzzy_matcher.h"

namespace ai_ui {

using ai::provider::Modality;
using ai::provider::ProviderModel;

std::vector<ProviderModelRow> filter_provider_models(std::string_view search_text,
                                                     std::span<const ProviderModel> models) {
  std::vector<ProviderModelRow> rows;
  rows.reserve(models.size());
  if (search_text.empty()) {
    for (const ProviderModel& model : models) rows.push_back(ProviderModelRow{&model, 0});
    return rows;
  }
  fuzzy::FuzzyMatcher matcher;
  std::string candidate;
  for (const ProviderModel& model : models) {
    // Refilled for each model, so one buffer can serve the whole loop. The space lets a search
    // such as "ai gpt" run across "OpenAI gpt-4o".
    candidate.assign(model.provider.name().view());
    candidate += ' ';
    candidate += model.model.name().view();
    if (std::optional<std::int64_t> score = matcher.match(candidate, search_text)) {
      rows.push_back(ProviderModelRow{&model, *score});
    }
  }
  // Has to be the stable sort: std::sort may swap rows of equal score and lose the list order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const ProviderModelRow& a, const ProviderModelRow& b) { return a.score > b.score; });
  return rows;
}

bool matches_model_kinds(const ProviderModelFilterState& state, const ProviderModelRow& row) {
  if (!state.is_text_active && !state.is_image_active && !state.is_video_active) return true;
  const ai::provider::ModelEntry& model = row.provider_model->model;
  const std::vector<Modality>& outputs = model.output_modalities();
  // Comes before any_of, which is false for an empty list and would hide such a language model
  // even with the text toggle on.
  if (outputs.empty() && model.is_language()) return state.is_text_active;
  return std::any_of(outputs.begin(), outputs.end(), [&](Modality modality) {
    switch (modality) {
      case Modality::Text: return state.is_text_active;
      case Modality::Image: return state.is_image_active;
      case Modality::Video: return state.is_video_active;
      case Modality::Audio: return false;
    }
    return false;
  });
}

std::optional<std::size_t> selected_row(std::span<const ProviderModelRow> rows,
                                        const std::optional<std::string>& provider_id,
                                        const std::optional<std::string>& model_id) {
  // Both ids are compared, as two providers may offer a model under the same id.
  if (!provider_id || !model_id) return std::nullopt;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ProviderModel& model = *rows[i].provider_model;
    if (model.provider.id().view() == *provider_id && model.model.id().view() == *model_id) return i;
  }
  return std::nullopt;
}

}  // namespace ai_ui
