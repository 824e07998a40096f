/*
 * Gathers every provider's model entries into records, each pairing an entry with a clone of its
 * provider, and settles which are enabled. The records are complete before the shared list is
 * touched, so the borrowed provider pointers are no longer in use when the app is modified.
 */
#include "ai/xcompute_provider_models/xcompute_provider_models.h"

#include "xlog/log/log.h"

namespace ai {

using provider::Provider;
using provider::ProviderKind;
using provider::ProviderModel;

std::vector<const Provider*> read_provider_list(const dore::App& app, const ProviderList& providers) {
  std::vector<const Provider*> values;
  for (const auto& entity : app.read(providers).items) values.push_back(&app.read(entity));
  return values;
}

bool xcompute_provider_models(dore::App& app, const ProviderModelList& models, const ProviderList& providers) {
  std::vector<ProviderModel> records;
  for (const Provider* provider : read_provider_list(app, providers)) {
    // This copy lets the loop move entries out and edit them without changing the provider's own.
    std::vector<provider::ModelEntry> entries = provider->models();
    XLOG_DEBUG("ai::xcompute_provider_models", "provider.name={}, models.len={}", provider->name(), entries.size());
    bool local = provider->kind() == ProviderKind::LMStudio || provider->kind() == ProviderKind::Ollama;
    for (auto& entry : entries) {
      ProviderModel record{std::move(entry), provider->clone()};
      // A stored key of white space takes the else branch, where a placeholder is disabled by its
      // id and keeps its own description.
      if (!provider->api_key() && !local) {
        record.model.set_enabled(false);
        record.model.set_description(provider::missing_key_message(provider->name()));
      } else {
        record.model.set_enabled(!provider::is_placeholder_id(record.model.id()));
      }
      records.push_back(std::move(record));
    }
  }

  dore::vec_clear(app, models);
  for (auto& record : records) dore::vec_push(app, models, std::move(record));
  return true;
}

}  // namespace ai
