/*
 * Picks the list request by the provider's kind and passes its result or error through unchanged.
 */
#include "ai/provider/model_list/request_models.h"

#include "ai/provider/lm_studio/models.h"
#include "ai/provider/ollama/provider.h"
#include "ai/provider/open_router/models.h"
#include "ai/provider/provider.h"

namespace ai::provider::model_list {

scheduler::Task<vara::Result<std::vector<ModelEntry>>> request_models(const Provider& provider) {
  switch (provider.kind()) {
    case ProviderKind::LMStudio: co_return co_await lm_studio::lm_studio_request_models(provider);
    case ProviderKind::OpenRouter: co_return co_await open_router::open_router_request_models(provider);
    case ProviderKind::Ollama: co_return co_await ollama::request_models(provider);
    // A kind newly added to the enum lands here until it gets its own case, and the default keeps
    // compilers from warning about it.
    default: co_return vara::fail("{} has no model list to request", provider.name().view());
  }
}

}  // namespace ai::provider::model_list
