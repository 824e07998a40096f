// Provider models for the picker's tests: a provider of a kind with a display name, and a model of
// any of the three kinds named by its id.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ai/provider/provider_model.h"

namespace ai_ui::test {

inline ai::provider::ProviderModel provider_model(ai::provider::ProviderKind kind, std::string_view provider,
                                                  ai::provider::ModelEntry entry) {
  ai::provider::ProviderConfig config;
  config.id = vara::SharedString(ai::provider::kind_id(kind));
  config.name = vara::SharedString(std::string(provider));
  return ai::provider::ProviderModel{std::move(entry), ai::provider::Provider(kind, std::move(config))};
}

// A LanguageModel, ImageModel or VideoModel with that id and name.
template <typename M>
M model(const char* name, std::vector<ai::provider::Modality> inputs, std::vector<ai::provider::Modality> outputs) {
  M built;
  built.id = vara::SharedString(name);
  built.name = vara::SharedString(name);
  built.input_modalities = std::move(inputs);
  built.output_modalities = std::move(outputs);
  return built;
}

}  // namespace ai_ui::test
