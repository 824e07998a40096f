// The application state's background operations: loading the prompt library into its list, and
// keeping the model lists of the local servers (LM Studio, Ollama) and of OpenRouter fresh, one
// second after the main window opens and then every hour after a successful refresh, until one
// fails.
#pragma once

#include "dore/app/app.h"
#include "scheduler/task/task.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::xapp {

// Refills the prompt list from the store, in the store's order; a failed read leaves it as it was.
scheduler::Task<void> read_prompt_vec_entity(dore::App& app, const dore::Entity<app::AppState>& app_state);

inline constexpr std::chrono::seconds kModelsFirstWait{1};
inline constexpr std::chrono::seconds kModelsRefreshWait{3600};

// The provider's current model list, asked of the provider itself.
scheduler::Task<vara::Result<std::vector<ai::provider::ModelEntry>>> update_models(ai::provider::Provider provider);

// Runs until the application goes or a refresh fails; the task's error is that failure.
scheduler::Task<vara::Result<void>> schedule_update_models(dore::App& app, app::ProviderEntity provider);

}  // namespace vantrel_ai_chat::xapp
