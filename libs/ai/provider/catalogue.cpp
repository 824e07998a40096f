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
ModelCatalogue video_catalogue(const std::vector<MediaModelRow>& rows) {
  return media_catalogue<VideoModel>(rows, Modality::Video);
}

}  // namespace ai::provider
