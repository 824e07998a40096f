/*
 * Runs one Reset click against an OpenAI provider and a text input in a test window. The form is
 * first given something to lose in each place (typed text, a draft, an error status and a key in
 * the provider), and the checks after the click look at each of them again.
 */
#include "vantrel-ui/xsettings/ai_provider_list_section/provider_form/xcomponents/reset_button.h"

#include <gtest/gtest.h>

#include "headless/test_support/input_window.h"
#include "xkeychain/keychain/keychain.h"

namespace vantrel_ui::xsettings::ai_provider_list_section::provider_form::reset_button {
namespace {

using ai::provider::Provider;
using ai::provider::ProviderKind;

// The key field of a form in a window: Reset empties what the user typed there.
TEST(ResetButton, EmptiesTheKeyFieldAndForgetsItsDraft) {
  headless::test::InputWindow w;
  ::xkeychain::init(*w.app);
  w.focus();
  w.type("sk-typed");
  ASSERT_EQ(w.text(), "sk-typed");
  auto provider = w.app->new_entity<Provider>(Provider::with_defaults(ProviderKind::OpenAI, nullptr));
  // Optional because the form can be made only inside enter, where an App is at hand, yet the
  // click and the checks need it afterwards.
  std::optional<dore::Entity<ProviderFormRenderer>> form;
  w.app->enter([&](dore::App& app) {
    form.emplace(new_provider_form_renderer(app, {0, provider, true}));
    set_draft_api_key(app, *form, vara::SharedString("sk-typed"));
    app.update(*form, [&](ProviderFormRenderer& r, auto&) {
      // Reset reaches the typed text through this weak handle; without it the field would still
      // read sk-typed.
      r.api_key_text_input = w.renderer->downgrade();
      // Any status but Ready would do: it makes the later check prove that the click changed it.
      r.status = AsyncStatus::errored("earlier failure");
    });
    app.update(provider, [](Provider& p, auto&) { p.set_api_key(vara::SharedString("sk-stored")); });
  });

  w.app->enter([&](dore::App& app) { on_click(app, *form, provider); });
  // The click leaves a detached key deletion behind, which gets its turn here before the checks.
  w.platform->dispatcher().run_until_parked();
  EXPECT_EQ(w.text(), "");
  EXPECT_EQ(form->read(*w.app).draft_api_key, std::nullopt);
  EXPECT_EQ(form->read(*w.app).status, AsyncStatus::ready());
  EXPECT_EQ(provider.read(*w.app).api_key(), std::nullopt);
  // The test never changes the URL, so this shows that Reset leaves the default in place.
  EXPECT_EQ(provider.read(*w.app).api_url(), vara::SharedString("https://api.openai.com"));
}

}  // namespace
}  // namespace vantrel_ui::xsettings::ai_provider_list_section::provider_form::reset_button
