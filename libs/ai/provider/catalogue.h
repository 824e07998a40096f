// A provider's static model catalogue: its models in declared order, read once when the provider
// is created. Each catalogue module exposes `catalogue()` returning the entries.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "ai/provider/model_entry.h"

namespace ai::provider {

using ModelCatalogue = std::vector<ModelEntry>;

// A media model row of a static table.
struct MediaModelRow {
  std::string_view id;
  std::string_view name;
  std::vector<Modality> input;
  std::string_view description;  // empty: none
};

ModelCatalogue image_catalogue(const std::vector<MediaModelRow>& rows);
ModelCatalogue video_catalogue(const std::vector<MediaModelRow>& rows);

// A language model row of a static table: text input, plus images and audio where marked; text
// output; no description, output limit or top k.
struct LanguageModelRow {
  std::string_view id;
  std::string_view name;
  std::uint64_t max_token_count = 0;
  bool image_input = false;
  bool audio_input = false;
  bool reasoning = false;
  bool web_search = false;
};

ModelCatalogue language_catalogue(std::span<const LanguageModelRow> rows);

// Moves the entries of `more` to the end of `entries`.
void append_catalogue(ModelCatalogue& entries, ModelCatalogue more);

// The row whose id equals `id` exactly (case and blanks count); null otherwise.
const LanguageModelRow* find_model_row(std::span<const LanguageModelRow> rows, std::string_view id);

}  // namespace ai::provider
