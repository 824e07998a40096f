// Anthropic's language models.
#pragma once

#include "ai/provider/catalogue.h"

namespace ai::provider::anthropic {

ModelCatalogue catalogue();

}  // namespace ai::provider::anthropic
