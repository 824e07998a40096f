// Stability's image models.
#pragma once

#include "ai/provider/catalogue.h"

namespace ai::provider::stability {

ModelCatalogue catalogue();

}  // namespace ai::provider::stability
