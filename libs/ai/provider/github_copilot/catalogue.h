// GitHub Copilot's 20 language models (Claude, Gemini, GPT and Grok models served through
// Copilot). Their ids are the models a Copilot request accepts.
#pragma once

#include <optional>
#include <string_view>

#include "ai/provider/catalogue.h"

namespace ai::provider::github_copilot {

ModelCatalogue catalogue();

// The model's id as written into a request, when `id` is exactly one of the 20.
std::optional<std::string_view> parse_model_id(std::string_view id);

}  // namespace ai::provider::github_copilot
