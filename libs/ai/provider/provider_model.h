// ProviderModel: one selectable model of the model picker, pairing a model entry with a copy of
// its provider as it was when the list was built. The application keeps them in a list entity.
#pragma once

#include "ai/provider/model_entry.h"
#include "ai/provider/provider.h"

namespace ai::provider {

struct ProviderModel {
  ModelEntry model;   // with `is_enabled` (and a missing-key description) set by the rebuild
  Provider provider;  // a complete clone: its key, URL and model list of that moment
};

}  // namespace ai::provider
