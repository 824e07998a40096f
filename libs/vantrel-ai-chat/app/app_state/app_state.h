// AppState: the one entity that ties the application-wide models together. Building it loads the
// interface configuration and creates, in a fixed order, the configuration entity, the code-theme
// and theme-mode states, the fifteen providers and their list, the empty prompt and
// provider-model lists, and the update state. Its observers keep them in step: each provider's
// changes rebuild the provider-model list, the theme mode chooses the code theme, and every
// persisted choice (theme mode, code themes, the local servers' and Amazon Bedrock's URLs) is saved to the
// configuration file at once, a failed save only logged.
//
// Main thread only. Nothing in the construction notifies a provider, so the provider-model list
// stays empty until a provider first changes (its key is read, its model list refreshed).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "ai/provider/provider.h"
#include "ai/provider/provider_model.h"
#include "ai/xcompute_provider_models/xcompute_provider_models.h"
#include "dore/app/app.h"
#include "dore/vec_entity/vec_entity.h"
#include "vantrel-ai-chat/app/app_config_state/app_config_state.h"
#include "vantrel-ai-chat/xdb/records/conversation_preview.h"
#include "vantrel-ui/syntax_theme_state/syntax_theme_state.h"
#include "vantrel-ui/theme_mode_state/theme_mode_state.h"
#include "xupdate/update_state/update_state.h"

namespace http_client {
class HttpClient;
}

namespace vantrel_ai_chat::app {

using ai::provider::Provider;
using ProviderEntity = dore::Entity<Provider>;

struct AppState {
  struct Options {
    // Where the configuration is read and saved; the configuration folder's file by default.
    std::filesystem::path config_path = AppConfigState::path();
    // The GitHub Copilot key from "GITHUB_TOKEN"; read from the environment by default.
    std::optional<std::optional<vara::SharedString>> github_token;
  };

  std::filesystem::path config_path;
  dore::Entity<AppConfigState> app_config_state_entity;
  dore::Entity<vantrel_ui::SyntaxThemeState> syntax_theme_state_entity;
  dore::Entity<vantrel_ui::ThemeModeState> theme_mode_state_entity;
  dore::Entity<xupdate::UpdateState> update_state_entity;
  ProviderEntity open_ai_provider_entity;
  ProviderEntity hugging_face_provider_entity;
  ProviderEntity stability_provider_entity;
  ProviderEntity open_router_provider_entity;
  ProviderEntity anthropic_provider_entity;
  ProviderEntity google_ai_provider_entity;
  ProviderEntity x_ai_provider_entity;
  ProviderEntity vercel_provider_entity;
  ProviderEntity ollama_provider_entity;
  ProviderEntity lm_studio_provider_entity;
  ProviderEntity github_copilot_provider_entity;
  ProviderEntity deep_seek_provider_entity;
  ProviderEntity kling_ai_provider_entity;
  ProviderEntity replicate_provider_entity;
  ProviderEntity amazon_bedrock_provider_entity;
  ai::ProviderList provider_vec_entity;
  ai::ProviderModelList provider_model_vec_entity;
  dore::VecHandle<xdb::Prompt> prompt_vec_entity;
  std::optional<dore::AnyWindowHandle> ai_chat_window_handle;
  std::optional<dore::AnyWindowHandle> settings_window_handle;
  std::vector<dore::Subscription> subscriptions;

  // Stops the program with "app version should be valid" when the running version does not parse.
  static AppState make(std::shared_ptr<http_client::HttpClient> http_client, dore::Context<AppState>& cx,
                       Options options);
};

dore::Entity<AppState> new_app_state(dore::App& app, std::shared_ptr<http_client::HttpClient> http_client,
                                     AppState::Options options = {});

// Changes keys of the configuration (the lease, the change, the save) and logs a failed save.
template <typename Change>
void update_app_config(dore::App& app, const AppState& state, Change change,
                       vara::SourceLocation at = vara::SourceLocation::current()) {
  app.update(state.app_config_state_entity, [&](AppConfigState& config, dore::Context<AppConfigState>&) {
    change(config);
    (void)xlog::log_err(config.save(state.config_path), at);
  });
}

}  // namespace vantrel_ai_chat::app
