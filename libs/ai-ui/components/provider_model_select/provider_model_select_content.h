// The model picker's popup: a search select listing the provider models of the application's
// list, ranked by the fuzzy match of the search text (provider_model_filter.h) and narrowed by
// the "Text models", "Image models" and "Video models" toggles at the right of the search row.
// Each opening builds a new content: the search is empty and every toggle off again. Choosing an
// entry hands its provider id and model id to the caller's callback; the popup then closes.
//
//   search_select_popover_root()
//       .trigger(provider_model_select_trigger(SelectTrigger::create(), theme.spacing[1].value, current))
//       .content([=](Window&, App& app) {
//         return std::optional(ProviderModelSelectContent::create(picker, app));
//       }, &search_select_view);
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ai-ui/components/provider_model_select/provider_model_filter.h"
#include "ai/xcompute_provider_models/xcompute_provider_models.h"
#include "dore/app/context.h"
#include "vantrel-ui/components/search_select/search_select_content.h"
#include "vantrel-ui/components/select/select_trigger.h"

namespace ai_ui {

inline constexpr std::string_view kProviderModelSelectTarget =
    "ai_ui::components::provider_model_select::provider_model_select_content";

using vantrel_ui::search_select::SearchSelectContent;

using ProviderModelSelected = std::function<void(const vara::SharedString& provider_id,
                                                 const vara::SharedString& model_id, dore::Window&, dore::App&)>;

// What one picker is built from: the thread's current pair (each may be absent), the list, the
// caller's callback.
struct ProviderModelPicker {
  std::optional<std::string> provider_id;
  std::optional<std::string> model_id;
  ai::ProviderModelList models;
  std::shared_ptr<const ProviderModelSelected> on_select;

  // The pair of `current` (none when absent).
  static ProviderModelPicker of(const ai::provider::ProviderModel* current, ai::ProviderModelList models,
                                ProviderModelSelected on_select);
};

// The popup of one opening; its rows are filled at its first render.
struct ProviderModelSelectContent {
  static dore::Entity<SearchSelectContent> create(ProviderModelPicker picker, dore::App& app);
};

// The link from the toggle bar to its content, filled once the content exists.
using ContentLink = std::shared_ptr<std::optional<dore::WeakEntity<SearchSelectContent>>>;

// Refills `content` for the filter: the ranked, kind-narrowed rows, the current pair's row
// selected, disabled rows for disabled models, the description as tooltip; or the one empty-list
// entry when nothing is left.
void update_provider_model_items(const ProviderModelFilterState& filter, SearchSelectContent& content,
                                 const ProviderModelPicker& picker, dore::App& app);

// The three kind toggles (an empty box while the link is empty). A click flips its toggle and
// refills and redraws the content.
dore::AnyElement render_model_kind_toggles(const std::shared_ptr<ProviderModelFilterState>& filter,
                                           const ContentLink& link,
                                           const std::shared_ptr<const ProviderModelPicker>& picker, dore::App& app);

// The closed picker: a Soft Primary pill with the tooltip "Select model", at least 12 rem wide,
// showing the current model's provider logo and name (nothing of its own without one).
vantrel_ui::select::SelectTrigger provider_model_select_trigger(vantrel_ui::select::SelectTrigger trigger, float gap,
                                                                const ai::provider::ProviderModel* current);

}  // namespace ai_ui
