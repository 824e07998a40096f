// DeepSeek's two language models; their ids are the only models a DeepSeek request accepts.
#pragma once

#include <optional>
#include <string_view>

#include "ai/provider/catalogue.h"

namespace ai::provider::deep_seek {

ModelCatalogue catalogue();

// The model's id as written into a request, when `id` is exactly "deepseek-chat" or
// "deepseek-reasoner".
std::optional<std::string_view> parse_model_id(std::string_view id);

}  // namespace ai::provider::deep_seek
