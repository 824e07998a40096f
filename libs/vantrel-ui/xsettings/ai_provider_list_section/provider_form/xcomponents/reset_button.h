// What the form's Reset button does, at once and without waiting: a provider with a base URL gets
// its default URL back, a provider with a key loses it (in the provider and the credential store)
// and the key field is emptied; the provider is notified, so the application saves what changed.
// The status returns to Ready. The base-URL field keeps its text and draft.
#pragma once

#include "ai/provider/provider.h"
#include "dore/app/app.h"
#include "vantrel-ui/xsettings/ai_provider_list_section/provider_form/provider_form.h"

namespace vantrel_ui::xsettings::ai_provider_list_section::provider_form::reset_button {

void on_click(dore::App& app, const dore::Entity<ProviderFormRenderer>& renderer,
              const dore::Entity<ai::provider::Provider>& provider);

}  // namespace vantrel_ui::xsettings::ai_provider_list_section::provider_form::reset_button
