/*
 * A single constant table serves both the catalogue and the name lookup, so a row added to it is
 * listed and becomes acceptable in requests together.
 */
#include "ai/provider/vercel/catalogue.h"

#include <array>

namespace ai::provider::vercel {
namespace {

constexpr std::array<LanguageModelRow, 2> kModels = {{
    {"VZeroOnePointFiveLarge", "v0-1.5-lg", 512000, false, false, false, false},
    {"VZeroOnePointFiveMedium", "v0-1.5-md", 128000, false, false, false, false},
}};

}  // namespace

ModelCatalogue catalogue() { return language_catalogue(kModels); }

std::optional<std::string_view> request_model_name(std::string_view id) {
  if (const auto* row = find_model_row(kModels, id)) return row->name;
  return std::nullopt;
}

}  // namespace ai::provider::vercel
