// A provider's API key between its entity and the credential store: read when the main window
// opens, written when the user saves it in the provider's settings, removed when the provider is
// reset. The entry's user name is "Bearer" and its secret the key's UTF-8 bytes. No record ever
// shows a key; the read only says whether one was found.
#pragma once

#include <string>
#include <string_view>

#include "ai/provider/provider.h"
#include "dore/app/app.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace vantrel_ui::xkeychain {

// Reads the key stored under the provider's API URL and sets it on the entity, which is notified.
// Nothing stored: the provider is left as it is. A secret that is not UTF-8 gives no key; Ollama
// takes none, and GitHub Copilot keeps its environment token when nothing usable is stored. A
// failed read leaves the provider unchanged.
scheduler::Task<vara::Result<void>> read_api_key(dore::Entity<ai::provider::Provider> provider, dore::AsyncApp cx);

scheduler::Task<vara::Result<void>> create_api_key(dore::App& app, std::string_view api_url, std::string_view key);
scheduler::Task<vara::Result<void>> delete_api_key(dore::App& app, std::string_view api_url);

}  // namespace vantrel_ui::xkeychain
