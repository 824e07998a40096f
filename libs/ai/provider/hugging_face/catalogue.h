// Hugging Face's starting model list: 35 language models served through its responses router,
// then 2 image models. None of them declares a context size or a capability.
#pragma once

#include "ai/provider/catalogue.h"

namespace ai::provider::hugging_face {

// The 37 entries in catalogue order, the image models last.
ModelCatalogue catalogue();

}  // namespace ai::provider::hugging_face
