// Kling AI's video models: text-to-video, image-to-video and motion control.
#pragma once

#include "ai/provider/catalogue.h"

namespace ai::provider::kling_ai {

ModelCatalogue catalogue();

}  // namespace ai::provider::kling_ai
