// Vercel's two language models. A thread stores the model's own name ("VZeroOnePointFiveLarge");
// the request carries the service's name for it, which is also the display name ("v0-1.5-lg").
#pragma once

#include <optional>
#include <string_view>

#include "ai/provider/catalogue.h"

namespace ai::provider::vercel {

ModelCatalogue catalogue();

// The service's name of the model whose id is exactly `id`; none for any other text, the
// service's names themselves included.
std::optional<std::string_view> request_model_name(std::string_view id);

}  // namespace ai::provider::vercel
