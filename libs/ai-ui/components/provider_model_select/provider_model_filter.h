// What the model picker lists for a search: every provider model ranked by the fuzzy match of the
// search text against "<provider name> <model name>", best first, models of equal score in list
// order; then narrowed by the kind toggles. No search text keeps the list order.
//
//   auto rows = ai_ui::filter_provider_models(state.search_text.value_or(""), models);
//   std::erase_if(rows, [&](const auto& row) { return !ai_ui::matches_model_kinds(state, row); });
//
// A row points into the list it was ranked from, which must outlive it and stay unchanged while
// the rows are used (one update pass).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ai/provider/provider_model.h"

namespace ai_ui {

// The picker's search and toggles, for one open popup.
struct ProviderModelFilterState {
  std::optional<std::string> search_text;
  bool is_text_active = false;
  bool is_image_active = false;
  bool is_video_active = false;
};

struct ProviderModelRow {
  const ai::provider::ProviderModel* provider_model = nullptr;
  std::int64_t score = 0;  // the match score in this search; 0 without a search text
};

// The ranked rows; rows whose candidate text does not match are left out.
std::vector<ProviderModelRow> filter_provider_models(std::string_view search_text,
                                                     std::span<const ai::provider::ProviderModel> models);

// No toggle on: every row. Otherwise a row whose model outputs a kind whose toggle is on (several
// toggles add up). Audio output passes no toggle. A language model that names no output counts as
// a text model, as local servers list theirs.
bool matches_model_kinds(const ProviderModelFilterState& state, const ProviderModelRow& row);

// The position of the first row of the current provider and model; none when either is absent or
// no row holds them.
std::optional<std::size_t> selected_row(std::span<const ProviderModelRow> rows,
                                        const std::optional<std::string>& provider_id,
                                        const std::optional<std::string>& model_id);

}  // namespace ai_ui
