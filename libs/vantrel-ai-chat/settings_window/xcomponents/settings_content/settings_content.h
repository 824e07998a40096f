// SettingsContent: the section of the selected tab, built anew every frame from the application
// state's entities: General, the provider forms or the prompt library.
#pragma once

#include <string_view>

#include "headless/components/xhelper/component.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/settings_window/xcomponents/settings_content/settings_content_tab.h"

namespace vantrel_ai_chat::settings_window {

class SettingsContent : public headless::Component<SettingsContent> {
 public:
  static constexpr std::string_view kTypeName =
      "vantrel_ai_chat::settings_window::xcomponents::settings_content::SettingsContent";

  SettingsContent(dore::Entity<app::AppState> app_state, dore::Entity<SettingsContentTab> tab)
      : app_state_(std::move(app_state)), settings_content_tab_entity_(std::move(tab)) {}
  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  dore::Entity<app::AppState> app_state_;
  dore::Entity<SettingsContentTab> settings_content_tab_entity_;
};

}  // namespace vantrel_ai_chat::settings_window
