#include "ai/provider/deep_seek/catalogue.h"

#include <array>

namespace ai::provider::deep_seek {
namespace {

constexpr std::array<LanguageModelRow, 2> kModels = {{
    {"deepseek-chat", "DeepSeek Chat", 64000, false, false, false, false},
    {"deepseek-reasoner", "DeepSeek Reasoner", 64000, false, false, true, false},
}};

}  // namespace

ModelCatalogue catalogue() { return language_catalogue(kModels); }

std::optional<std::string_view> parse_model_id(std::string_view id) {
  if (const auto* row = find_model_row(kModels, id)) return row->id;
  return std::nullopt;
}

}  // namespace ai::provider::deep_seek
