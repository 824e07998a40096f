// OpenAI's starting model list: its 65 language models, then its image and video models. The
// language models' ids are also the closed set of models a Responses request accepts.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "ai/provider/catalogue.h"

namespace ai::provider::open_ai {

inline constexpr std::size_t kLanguageModelCount = 65;

// The 76 entries in catalogue order.
ModelCatalogue catalogue();

// The id of the language model at `index` (below kLanguageModelCount).
std::string_view language_model_id(std::size_t index);
// The position of a language model's id, compared exactly and case-sensitively; none when the id
// is not one of the 65.
std::optional<std::size_t> parse_language_model_id(std::string_view id);

}  // namespace ai::provider::open_ai
