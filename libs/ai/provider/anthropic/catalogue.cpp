/*
 * Builds the model list from a constant table: each call walks the rows in order and returns a new
 * list, with the same token limit and text-only modalities for every model.
 */
#include "ai/provider/anthropic/catalogue.h"

namespace ai::provider::anthropic {
namespace {

struct Row {
  std::string_view id;
  std::string_view name;
  // Copied to is_reasoning_supported.
  bool reasoning;
};

// An id with a date and the one without are separate entries, and the row order is the order of
// the result.
constexpr Row kModels[] = {
    {"claude-opus-4-6", "Claude Opus 4.6", true},
    {"claude-sonnet-4-6", "Claude Sonnet 4.6", true},
    {"claude-opus-4-5-20251101", "Claude Opus 4.5 (2025-11-01)", true},
    {"claude-opus-4-5", "Claude Opus 4.5", true},
    {"claude-sonnet-4-5-20250929", "Claude Sonnet 4.5 (2025-09-29)", true},
    {"claude-sonnet-4-5", "Claude Sonnet 4.5", true},
    {"claude-haiku-4-5-20251001", "Claude Haiku 4.5 (2025-10-01)", true},
    {"claude-haiku-4-5", "Claude Haiku 4.5", true},
    {"claude-opus-4-1-20250805", "Claude Opus 4.1 (2025-08-05)", true},
    {"claude-opus-4-1", "Claude Opus 4.1", true},
    {"claude-opus-4-20250514", "Claude Opus 4 (2025-05-14)", true},
    {"claude-opus-4-0", "Claude Opus 4", true},
    {"claude-sonnet-4-20250514", "Claude Sonnet 4 (2025-05-14)", true},
    {"claude-sonnet-4-0", "Claude Sonnet 4", true},
    {"claude-3-haiku-20240307", "Claude 3 Haiku", false},
};

}  // namespace

ModelCatalogue catalogue() {
  ModelCatalogue entries;
  for (const auto& row : kModels) {
    LanguageModel model;
    // The views point at string literals, which live as long as the program; text built at run
    // time would not.
    model.id = SharedString::from_static(row.id);
    model.name = SharedString::from_static(row.name);
    // Not part of Row, so a model with another limit needs a new column.
    model.max_token_count = 200000;
    model.input_modalities = {Modality::Text};
    model.output_modalities = {Modality::Text};
    model.is_reasoning_supported = row.reasoning;
    entries.emplace_back(std::move(model));
  }
  return entries;
}

}  // namespace ai::provider::anthropic
