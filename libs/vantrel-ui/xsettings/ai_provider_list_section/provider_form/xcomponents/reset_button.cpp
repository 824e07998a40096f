/*
 * Puts a provider back to its defaults from one click, in the provider entity, the credential
 * store and the form. What form_fields returns for the provider's kind decides which of these
 * steps apply, while the notifications and the Ready status come with every click.
 */
#include "vantrel-ui/xsettings/ai_provider_list_section/provider_form/xcomponents/reset_button.h"

#include "vantrel-ui/xkeychain/api_key.h"
#include "xlog/log/log.h"

namespace vantrel_ui::xsettings::ai_provider_list_section::provider_form::reset_button {

namespace {
constexpr std::string_view kTarget =
    "vantrel_ui::xsettings::ai_provider_list_section::provider_form::xcomponents::reset_button";
}  // namespace

using ai::provider::Provider;

void on_click(dore::App& app, const dore::Entity<ProviderFormRenderer>& renderer,
              const dore::Entity<Provider>& provider) {
  XLOG_DEBUG(kTarget, "reset");
  // Taken once, before anything changes, so that all the steps below act on the same set of
  // fields.
  auto fields = form_fields(provider.read(app).kind());
  app.update(provider, [&](Provider& p, dore::Context<Provider>& cx) {
    if (fields.api_url) p.set_api_url(ai::provider::default_api_url(p.kind()));
    if (fields.api_key) p.set_api_key(std::nullopt);
    cx.notify();
  });
  if (fields.api_key) {
    std::string api_url = provider.read(app).api_url().str();
    XLOG_DEBUG(kTarget, "delete_api_key, api_url={}", api_url);
    // The click does not wait for the deletion, and a failure is only logged, so the form turns
    // Ready either way.
    app.detach_and_log_err(vantrel_ui::xkeychain::delete_api_key(app, api_url));
  }
  app.update(renderer, [&](ProviderFormRenderer& r, dore::Context<ProviderFormRenderer>& cx) {
    if (fields.api_key) {
      r.draft_api_key.reset();
      // The form holds its input weakly: once the input is gone, only the draft is left to drop.
      if (auto input = r.api_key_text_input.upgrade()) {
        app.update(*input, [&](headless::text_input::TextInputRenderer& t, auto&) { t.clear(app); });
      }
    }
    r.status = AsyncStatus::ready();
    cx.notify();
  });
}

}  // namespace vantrel_ui::xsettings::ai_provider_list_section::provider_form::reset_button
