/*
 * Recognises xAI's image models by exact, case-sensitive comparison with three fixed ids.
 */
#include "ai/provider/x_ai/image_model/response.h"

namespace ai::provider::x_ai {

bool is_image_model(std::string_view id) {
  return id == "grok-2-image-1212" || id == "grok-imagine-image" || id == "grok-imagine-image-pro";
}

}  // namespace ai::provider::x_ai
