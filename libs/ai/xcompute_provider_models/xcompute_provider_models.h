// The rebuild of the application's ProviderModel list from its providers. The application state
// registers it as an observer of every provider entity, so the list follows every change of a key,
// a URL or a model list; each rebuild replaces the whole list with new entities, in provider order
// and then each provider's entry order.
#pragma once

#include <vector>

#include "ai/provider/provider.h"
#include "ai/provider/provider_model.h"
#include "dore/app/app.h"
#include "dore/vec_entity/vec_entity.h"

namespace ai {

using ProviderList = dore::VecHandle<provider::Provider>;
using ProviderModelList = dore::VecHandle<provider::ProviderModel>;

// The provider values of the list, in list order.
std::vector<const provider::Provider*> read_provider_list(const dore::App& app, const ProviderList& providers);

// Rebuilds `models` from `providers`: one reset event, then one insertion event per new entry.
// Answers true, which keeps the observer registered.
bool xcompute_provider_models(dore::App& app, const ProviderModelList& models, const ProviderList& providers);

}  // namespace ai
