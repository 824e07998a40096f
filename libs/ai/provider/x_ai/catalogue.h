// xAI's starting model list: its 15 language models, then its 3 image models and its video
// model. The language ids are also the closed set of models a chat request to xAI accepts.
#pragma once

#include <optional>
#include <string_view>

#include "ai/provider/catalogue.h"

namespace ai::provider::x_ai {

// The 19 entries in catalogue order.
ModelCatalogue catalogue();

// The language model's id as written into a request, when `id` is exactly one of the 15.
std::optional<std::string_view> parse_language_model_id(std::string_view id);

}  // namespace ai::provider::x_ai
