/*
 * Decides from a provider's kind what its form offers, and holds the small operations on the
 * form's renderer: making one and taking edits into its drafts.
 */
#include "vantrel-ui/xsettings/ai_provider_list_section/provider_form/provider_form.h"

namespace vantrel_ui::xsettings::ai_provider_list_section::provider_form {

using ai::provider::ProviderKind;

ProviderFormFields form_fields(ProviderKind kind) {
  switch (kind) {
    case ProviderKind::LMStudio:
    case ProviderKind::Ollama: return {.api_url = true, .api_key = false};
    case ProviderKind::AmazonBedrock: return {.api_url = true, .api_key = true};
    // A kind without a case of its own gets the key field alone.
    default: return {.api_url = false, .api_key = true};
  }
}

bool are_models_updatable(ProviderKind kind) { return kind == ProviderKind::LMStudio || kind == ProviderKind::Ollama; }

dore::Entity<ProviderFormRenderer> new_provider_form_renderer(dore::App& app, const ProviderForm& form) {
  ProviderFormRenderer renderer(form.provider_entity);
  renderer.is_last = form.is_last;
  return app.new_entity<ProviderFormRenderer>(std::move(renderer));
}

// Sends no notification, so the edit itself asks for no redraw of the form. An emptied field
// leaves an empty string, which still counts as a draft, unlike none.
void set_draft_api_url(dore::App& app, const dore::Entity<ProviderFormRenderer>& renderer, vara::SharedString text) {
  app.update(renderer,
             [&](ProviderFormRenderer& r, dore::Context<ProviderFormRenderer>&) { r.draft_api_url = std::move(text); });
}

void set_draft_api_key(dore::App& app, const dore::Entity<ProviderFormRenderer>& renderer, vara::SharedString text) {
  app.update(renderer,
             [&](ProviderFormRenderer& r, dore::Context<ProviderFormRenderer>&) { r.draft_api_key = std::move(text); });
}

}  // namespace vantrel_ui::xsettings::ai_provider_list_section::provider_form
