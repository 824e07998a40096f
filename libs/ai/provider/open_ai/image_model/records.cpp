/*
 * Looks up an image model by its id in a small table and tells the two image families apart.
 */
#include "ai/provider/open_ai/image_model/records.h"

#include <array>
#include <utility>

namespace ai::provider::open_ai {

namespace {
constexpr std::array<std::pair<std::string_view, ImageModel>, 6> kModels{{
    {"gpt-image-1.5", ImageModel::GPTImageOnePointFive},
    {"gpt-image-1", ImageModel::GPTImageOne},
    {"gpt-image-1-mini", ImageModel::GPTImageOneMini},
    {"chatgpt-image-latest", ImageModel::ChatGPTImageLatest},
    {"dall-e-3", ImageModel::DallEThree},
    {"dall-e-2", ImageModel::DallETwo},
}};
}  // namespace

std::optional<ImageModel> parse_image_model(std::string_view id) {
  for (const auto& [text, model] : kModels)
    if (text == id) return model;
  return std::nullopt;
}

// Works by exclusion: an enumerator added to ImageModel counts as a GPT image model until it is
// named here.
bool is_gpt_image(ImageModel model) { return model != ImageModel::DallEThree && model != ImageModel::DallETwo; }

}  // namespace ai::provider::open_ai
