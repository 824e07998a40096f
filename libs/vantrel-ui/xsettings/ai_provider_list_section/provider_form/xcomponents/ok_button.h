// What the form's Save button does. Its two parts run each only when its field was edited: the
// base URL (LM Studio, Ollama, Amazon Bedrock) is checked, written into the provider and, for the
// local servers, followed by a fresh model list; the key (every provider but LM Studio and Ollama)
// is written into the provider and the credential store, and an empty key removes the stored one.
// A key saved together with a URL is written once the URL is set, so that it is stored under the
// URL the provider then has. A Save shows Awaiting until all its parts ended, then one outcome (a
// failure's status carries its text), and Ready three seconds later unless another Save began
// meanwhile.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "ai/provider/model_entry.h"
#include "ai/provider/provider.h"
#include "dore/app/app.h"
#include "scheduler/task/task.h"
#include "vantrel-ui/xsettings/ai_provider_list_section/provider_form/provider_form.h"
#include "vara/error/error.h"

namespace vantrel_ui::xsettings::ai_provider_list_section::provider_form::ok_button {

inline constexpr std::string_view kInvalidUrl = "API base should be a valid URL";

// An http or https URL with a host; anything else is kInvalidUrl with the reason as its cause.
vara::Result<void> validate_api_url(std::string_view url);
// The key is taken as typed: no check is made.
vara::Result<void> validate_api_key(const ai::provider::Provider& provider, std::string_view key);
// The provider's new model list for the kinds whose models are updatable, none for the others.
scheduler::Task<vara::Result<std::optional<std::vector<ai::provider::ModelEntry>>>> request_models(
    ai::provider::Provider provider);

// The click. Starts the parts whose fields were edited, in one detached chain that runs to its
// end whether or not the form is still shown.
void on_click(dore::App& app, const dore::Entity<ProviderFormRenderer>& renderer,
              const dore::Entity<ai::provider::Provider>& provider);

}  // namespace vantrel_ui::xsettings::ai_provider_list_section::provider_form::ok_button
