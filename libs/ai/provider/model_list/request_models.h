// The model-list request of the providers whose models come from a server: LM Studio and
// OpenRouter (sorted by display name) and Ollama (in the server's order). The caller stores the
// entries in the provider; every other provider kind fails at once, since its list is built in.
#pragma once

#include <vector>

#include "ai/provider/model_entry.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace ai::provider {
class Provider;
}

namespace ai::provider::model_list {

scheduler::Task<vara::Result<std::vector<ModelEntry>>> request_models(const Provider& provider);

}  // namespace ai::provider::model_list
