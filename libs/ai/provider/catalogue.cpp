#include "ai/provider/catalogue.h"

namespace ai::provider {
namespace {

template <typename Model>
ModelCatalogue media_catalogue(const std::vector<MediaModelRow>& rows, Modality output) {
  ModelCatalogue entries;
  entries.reserve(rows.size());
  for (const auto& row : rows) {
    Model model;
    model.id = SharedString::from_static(row.id);
    model.name = SharedString::from_static(row.name);
    if (!row.description.empty()) model.description = SharedString::from_static(row.description);
    model.input_modalities = row.input;
    model.output_modalities = {output};
    entries.emplace_back(std::move(model));
  }
  return entries;
}

}  // namespace

ModelCatalogue image_catalogue(const std::vector<MediaModelRow>& rows) {
  return media_catalogue<ImageModel>(rows, Modality::Image);
}
ModelCatalogue language_catalogue(std::span<const LanguageModelRow> rows) {
  ModelCatalogue entries;
  entries.reserve(rows.size());
  for (const auto& row : rows) {
    LanguageModel model;
    model.id = SharedString::from_static(row.id);
    model.name = SharedString::from_static(row.name);
    model.max_token_count = row.max_token_count;
    model.input_modalities = {Modality::Text};
    if (row.image_input) model.input_modalities.push_back(Modality::Image);
    if (row.audio_input) model.input_modalities.push_back(Modality::Audio);
    model.output_modalities = {Modality::Text};
    model.is_reasoning_supported = row.reasoning;
    model.is_web_search_supported = row.web_search;
    entries.emplace_back(std::move(model));
  }
  return entries;
}

void append_catalogue(ModelCatalogue& entries, ModelCatalogue more) {
  for (auto& entry : more) entries.push_back(std::move(entry));
}

const LanguageModelRow* find_model_row(std::span<const LanguageModelRow> rows, std::string_view id) {
  for (const auto& row : rows)
    if (row.id == id) return &row;
  return nullptr;
}

ModelCatalogue video_catalogue(const std::vector<MediaModelRow>& rows) {
  return media_catalogue<VideoModel>(rows, Modality::Video);
}

}  // namespace ai::provider
