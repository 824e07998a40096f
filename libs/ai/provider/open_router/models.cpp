/*
 * Fetches the model list, parses it and turns it into entries sorted for display. A failed fetch
 * or parse returns at once with its error, so conversion and sorting see only a complete list.
 */
#include "ai/provider/open_router/models.h"

#include "ai/provider/model_list/fetch_model_list.h"
#include "ai/provider/provider.h"
#include "vara/text/text.h"

namespace ai::provider::open_router {

namespace {

constexpr std::string_view kErrorPrefix = "OpenRouter request models error";

std::string_view display_name(std::string_view name) {
  // The search runs from the end: "A: B: C" gives "C", a name without a colon stays whole, and
  // "Vendor:" gives an empty title.
  std::size_t colon = name.rfind(':');
  if (colon != std::string_view::npos) name.remove_prefix(colon + 1);
  return vara::trim_white_space(name);
}

}  // namespace

std::vector<ModelEntry> open_router_models_to_entries(std::vector<Model> models) {
  std::vector<ModelEntry> entries;
  entries.reserve(models.size());
  for (auto& model : models) {
    LanguageModel entry;
    // Moves from the list, hence the by-value parameter.
    entry.id = std::move(model.id);
    entry.name = SharedString(display_name(model.name));
    entries.emplace_back(std::move(entry));
  }
  return entries;
}

scheduler::Task<vara::Result<std::vector<ModelEntry>>> open_router_request_models(const Provider& provider) {
  auto fetched = co_await model_list::fetch_model_list_body(provider, {"api/v1/models", kErrorPrefix, {}});
  std::string body = CO_TRY(std::move(fetched));
  auto models = CO_TRY(model_list::read_model_list<Model>(body, kErrorPrefix));
  auto entries = open_router_models_to_entries(std::move(models));
  sort_model_entries(entries);
  co_return entries;
}

}  // namespace ai::provider::open_router
