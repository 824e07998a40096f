// The settings window: the program's second window, opened beside the chat window. At most one
// exists: a request while it is open brings it to the front, and a recorded window that is gone
// is forgotten and a new one opened. Each new window opens 800 × 500 centred on the primary
// display, on the General tab, and reads the prompt library again.
#pragma once

#include <vector>

#include "dore/app/app.h"
#include "dore/element/any_element.h"
#include "dore/subscription/subscription.h"
#include "dore/window/window.h"
#include "dore/window/window_options.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/settings_window/xcomponents/settings_content/settings_content_tab.h"
#include "vantrel-ui/xsettings/settings_sidebar/settings_sidebar.h"

namespace vantrel_ai_chat::settings_window {

inline constexpr std::string_view kSettingsWindowTitle = "Settings";

struct SettingsWindowState {
  dore::Entity<SettingsContentTab> settings_content_tab_entity;
};

// The window's root view.
using SettingsSidebar = vantrel_ui::xsettings::settings_sidebar::SettingsSidebar<SettingsContentTab>;

struct SettingsWindow {
  std::vector<dore::Subscription> subscription_vec;
  dore::Entity<SettingsSidebar> settings_sidebar_entity;
  dore::Entity<SettingsWindowState> settings_window_state;
  dore::Entity<app::AppState> app_state;

  // The window's build step: records the window in the application state, makes the window's
  // state and its tab sidebar, refreshes the prompt library and forgets the window again once it closes.
  static dore::Entity<SettingsWindow> make(dore::Entity<app::AppState> app_state, dore::Window& window, dore::App& app);
  dore::AnyElement render(dore::Window& window, dore::Context<SettingsWindow>& cx);
};

// The window's options: titled "Settings", 800 × 500 centred on the primary display (at 0, 0
// without one), with the platform's own decorations.
dore::WindowOptions settings_window_options(const std::shared_ptr<dore::PlatformDisplay>& primary_display);

void open_settings_window(const dore::Entity<app::AppState>& app_state, dore::App& app);

}  // namespace vantrel_ai_chat::settings_window
