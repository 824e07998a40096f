// Replicate's image models, then its video models. A video id with ":" names a pinned version.
#pragma once

#include "ai/provider/catalogue.h"

namespace ai::provider::replicate {

ModelCatalogue image_models();
ModelCatalogue video_models();
// Image models first, then video models.
ModelCatalogue catalogue();

}  // namespace ai::provider::replicate
