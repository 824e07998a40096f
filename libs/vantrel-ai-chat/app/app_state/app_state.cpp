/*
 * Builds the application's shared state and wires its parts together. The configuration is loaded
 * first and seeds the theme entities and provider URLs; observers are attached last, so restoring
 * saved values does not write them back. From then on a change flows from an entity's notification
 * through its observer into update_app_config, which changes the configuration entity and saves
 * it. The subscriptions are held in the state itself, and the observers that need the state reach
 * it through a weak handle.
 */
#include "vantrel-ai-chat/app/app_state/app_state.h"

#include <cstdlib>

#include "syntax/syntax_manager/syntax_manager.h"
#include "syntax/syntax_theme/builtin_syntax_themes.h"
#include "vara/text/utf8.h"
#include "xapp/app_release/app_release.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::app {

namespace {

constexpr std::string_view kTarget = "vantrel_ai_chat::app::app_state::app_state";

std::optional<vara::SharedString> environment_github_token() {
  const char* token = std::getenv("GITHUB_TOKEN");
  // An unset variable and one with invalid UTF-8 both count as no token, while a variable set to
  // an empty text still yields a token, an empty one.
  if (token == nullptr || !vara::is_valid_utf8(token)) return std::nullopt;
  return vara::SharedString(token);
}

// An absent name and a name that matches no built-in theme both give the fallback. The result is a
// copy, so the caller may move it.
syntax::SyntaxTheme chosen_theme(const std::optional<vara::SharedString>& name, const syntax::SyntaxTheme& fallback) {
  if (name) {
    if (const auto* found = syntax::find_syntax_theme(syntax::builtin_syntax_themes(), name->view())) return *found;
  }
  return fallback;
}

// Both observers below keep the observed entity leased while they save the configuration.
void on_theme_mode(const AppState& state, const vantrel_ui::ThemeModeState& modes, dore::App& app) {
  XLOG_DEBUG(kTarget, "theme_mode={}", theme::name(modes.mode));
  // The notify wakes the code-theme observer as well, so one mode change leads to two
  // configuration updates: the theme names in on_syntax_theme and the mode choice below.
  app.update(state.syntax_theme_state_entity, [&](vantrel_ui::SyntaxThemeState& s, auto& cx) {
    s.mode = modes.mode;
    cx.notify();
  });
  // Saves the user's choice, not the mode in effect: with System chosen while the mode is dark,
  // the file gets "SYSTEM".
  update_app_config(app, state, [&](AppConfigState& config) { config.app_theme_mode = modes.app_theme_mode; });
}

void on_syntax_theme(const AppState& state, const vantrel_ui::SyntaxThemeState& themes, dore::App& app) {
  XLOG_DEBUG(kTarget, "syntax_theme.name={}", themes.current().name.view());
  // The global manager holds its own current theme, so it has to be replaced whenever the chosen
  // theme or the mode changes.
  app.global_mut<syntax::SyntaxManager>().theme = themes.current();
  update_app_config(app, state, [&](AppConfigState& config) {
    // Both names are saved whichever theme is current. They are the names chosen_theme looks up at
    // the next start.
    config.syntax_light_theme_name = vara::SharedString(themes.light_theme.name.view());
    config.syntax_dark_theme_name = vara::SharedString(themes.dark_theme.name.view());
  });
}

}  // namespace

AppState AppState::make(std::shared_ptr<http_client::HttpClient> http_client, dore::Context<AppState>& cx,
                        Options options) {
  dore::App& app = cx.app();
  // The entity below is created from this value, and the local record goes on supplying the rest
  // of the construction.
  AppConfigState config = AppConfigState::load(options.config_path);
  auto config_entity = app.new_entity<AppConfigState>(config);

  auto light = chosen_theme(config.syntax_light_theme_name, syntax::default_light_syntax_theme());
  auto dark = chosen_theme(config.syntax_dark_theme_name, syntax::default_dark_syntax_theme());
  // The light mode given last is provisional; it is overwritten once the theme-mode state exists.
  auto syntax_themes = app.new_entity<vantrel_ui::SyntaxThemeState>(vantrel_ui::SyntaxThemeState{
      std::move(light),
      std::move(dark),
      syntax::builtin_syntax_themes(),
      {syntax::default_light_syntax_theme().name, syntax::default_dark_syntax_theme().name},
      theme::ThemeMode::Light});

  vantrel_ui::ThemeModeState modes;
  // Just the choice is restored; `mode` keeps the default of ThemeModeState here.
  if (config.app_theme_mode) modes.app_theme_mode = *config.app_theme_mode;
  auto theme_modes = app.new_entity<vantrel_ui::ThemeModeState>(modes);
  XLOG_DEBUG(kTarget, "theme_mode={}", theme::name(modes.mode));
  // Brings the code themes in line with the initial mode. There is no notify and no observer yet,
  // so this saves nothing.
  app.update(syntax_themes, [&](vantrel_ui::SyntaxThemeState& s, auto&) { s.mode = modes.mode; });

  // Two levels of optional: an absent outer value means read the environment, while a present
  // outer value with an empty inner one means no token, even if GITHUB_TOKEN is set.
  auto token = options.github_token ? *options.github_token : environment_github_token();
  auto make_provider = [&](ai::provider::ProviderKind kind) {
    return app.new_entity<Provider>(Provider::with_defaults(kind, http_client, token));
  };
  // An absent URL leaves the provider's default. This must run before the observers are attached
  // and does not notify, so loading a URL does not save it again.
  auto set_url = [&](const ProviderEntity& provider, const std::optional<vara::SharedString>& url) {
    if (url) app.update(provider, [&](Provider& p, auto&) { p.set_api_url(*url); });
  };
  using enum ai::provider::ProviderKind;
  auto open_ai = make_provider(OpenAI);
  auto hugging_face = make_provider(HuggingFace);
  auto stability = make_provider(Stability);
  auto open_router = make_provider(OpenRouter);
  auto anthropic = make_provider(Anthropic);
  auto google_ai = make_provider(GoogleAI);
  auto x_ai = make_provider(XAI);
  auto vercel = make_provider(Vercel);
  auto github_copilot = make_provider(GithubCopilot);
  auto deep_seek = make_provider(DeepSeek);
  auto kling_ai = make_provider(KlingAI);
  auto replicate = make_provider(Replicate);
  auto lm_studio = make_provider(LMStudio);
  set_url(lm_studio, config.lm_studio_api_url);
  auto ollama = make_provider(Ollama);
  set_url(ollama, config.ollama_api_url);
  auto amazon_bedrock = make_provider(AmazonBedrock);
  set_url(amazon_bedrock, config.amazon_bedrock_api_url);

  // The list has its own order, apart from the order of creation: OpenRouter is created fourth but
  // listed eighth. A provider left out here gets no observer from the loop below.
  auto providers = app.new_entity<dore::VecEntity<Provider>>(
      dore::VecEntity<Provider>{{open_ai, hugging_face, stability, anthropic, google_ai, x_ai, vercel, open_router,
                                 ollama, lm_studio, github_copilot, deep_seek, kling_ai, replicate, amazon_bedrock}});
  auto prompts = dore::new_vec_entity<xdb::Prompt>(app);
  auto provider_models = dore::new_vec_entity<ai::provider::ProviderModel>(app);

  auto version = xupdate::SemanticVersion::parse(xapp::app_release().version.view());
  // Runs before the state is assembled, so an unparsable version stops the program instead of
  // yielding a state without an update entity.
  if (!version) vara::panic("app version should be valid");
  auto update_state = app.new_entity<xupdate::UpdateState>(xupdate::UpdateState{
      vara::SharedString(xupdate::kAppId), xapp::app_release().name, {}, std::move(*version), xapp::release_channel()});

  // The values are matched to AppState's members by position. All fifteen providers have the same
  // type, so two swapped entries would compile and silently exchange providers; keep this in step
  // with the struct. The two nullopts are the window handles, not yet open.
  AppState state{options.config_path,
                 config_entity,
                 syntax_themes,
                 theme_modes,
                 update_state,
                 open_ai,
                 hugging_face,
                 stability,
                 open_router,
                 anthropic,
                 google_ai,
                 x_ai,
                 vercel,
                 ollama,
                 lm_studio,
                 github_copilot,
                 deep_seek,
                 kling_ai,
                 replicate,
                 amazon_bedrock,
                 providers,
                 provider_models,
                 prompts,
                 std::nullopt,
                 std::nullopt,
                 {}};

  // The observers reach the other handles through a weak handle of the state itself.
  auto self = cx.weak_entity();
  // A change in any one provider recomputes the model list from all of them. The handles are
  // captured directly, so this observer does not need the state.
  for (const auto& provider : providers.read(app).items) {
    state.subscriptions.push_back(app.observe(provider, [provider_models, providers](auto, dore::App& a) {
      ai::xcompute_provider_models(a, provider_models, providers);
    }));
  }
  state.subscriptions.push_back(
      app.observe(theme_modes, [self](dore::Entity<vantrel_ui::ThemeModeState> modes, dore::App& a) {
        // The subscription is stored in the state, so a strong handle here would make the state
        // keep itself alive. If the state is gone, the change is ignored.
        if (auto strong = self.upgrade()) on_theme_mode(strong->read(a), modes.read(a), a);
      }));
  state.subscriptions.push_back(
      app.observe(syntax_themes, [self](dore::Entity<vantrel_ui::SyntaxThemeState> themes, dore::App& a) {
        if (auto strong = self.upgrade()) on_syntax_theme(strong->read(a), themes.read(a), a);
      }));
  // Makes one observer per configuration key. The inner lambda copies `self` and `key` because it
  // outlives this call.
  auto url_observer = [self](std::optional<vara::SharedString> AppConfigState::*key) {
    return [self, key](ProviderEntity provider, dore::App& a) {
      auto strong = self.upgrade();
      if (!strong) return;
      // Runs on every notification of the provider, not just a new URL, so another change also
      // stores the current address, even a default the file did not hold before.
      vara::SharedString url = provider.read(a).api_url();
      update_app_config(a, strong->read(a), [&](AppConfigState& config) { config.*key = url; });
    };
  };
  // These three providers now have two observers each: the one from the loop for the model list
  // and this one for the URL.
  state.subscriptions.push_back(app.observe(lm_studio, url_observer(&AppConfigState::lm_studio_api_url)));
  state.subscriptions.push_back(app.observe(ollama, url_observer(&AppConfigState::ollama_api_url)));
  state.subscriptions.push_back(app.observe(amazon_bedrock, url_observer(&AppConfigState::amazon_bedrock_api_url)));
  return state;
}

dore::Entity<AppState> new_app_state(dore::App& app, std::shared_ptr<http_client::HttpClient> http_client,
                                     AppState::Options options) {
  // The builder moves out of this function's parameters, so it can serve a single call and must
  // run before the function returns.
  return app.new_entity<AppState>(
      [&](dore::Context<AppState>& cx) { return AppState::make(std::move(http_client), cx, std::move(options)); });
}

}  // namespace vantrel_ai_chat::app
