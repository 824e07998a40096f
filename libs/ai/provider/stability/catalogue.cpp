/*
 * Lists Stability's three image models, each taking text only, under short ids without an owner
 * prefix.
 */
#include "ai/provider/stability/catalogue.h"

namespace ai::provider::stability {

ModelCatalogue catalogue() {
  using enum Modality;
  return image_catalogue({
      {"ultra", "Stable Image Ultra", {Text}, ""},
      {"core", "Stable Image Core", {Text}, ""},
      {"sd3", "Stable Diffusion 3.5", {Text}, ""},
  });
}

}  // namespace ai::provider::stability
