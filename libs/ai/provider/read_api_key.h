// How a key read from the credential store lands in a provider when the main window opens. The
// read result (the key, or none when nothing is stored under the provider's api_url) replaces the
// provider's key, except that Ollama takes no key, and GitHub Copilot keeps the token taken from
// "GITHUB_TOKEN" at creation when no credential is stored for it.
#pragma once

#include <optional>

#include "ai/provider/provider.h"

namespace ai::provider {

void store_read_api_key(Provider& provider, std::optional<SharedString> stored_key);

}  // namespace ai::provider
