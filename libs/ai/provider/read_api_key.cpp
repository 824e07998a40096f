/*
 * Picks by provider kind whether a credential lookup's result replaces, clears or leaves the
 * provider's key.
 */
#include "ai/provider/read_api_key.h"

namespace ai::provider {

void store_read_api_key(Provider& provider, std::optional<SharedString> stored_key) {
  switch (provider.kind()) {
    case ProviderKind::Ollama: return;
    case ProviderKind::GithubCopilot:
      if (stored_key) provider.set_api_key(std::move(stored_key));
      return;
    // An empty result clears the key.
    default: provider.set_api_key(std::move(stored_key)); return;
  }
}

}  // namespace ai::provider
