// A provider's static model catalogue: its models in declared order, read once when the provider
// is created. Each catalogue module exposes `catalogue()` returning the entries.
#pragma once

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

}  // namespace ai::provider
