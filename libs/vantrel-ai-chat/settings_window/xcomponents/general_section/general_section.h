// GeneralSection: the "General" tab, the appearance settings in three groups: the colour mode,
// the styled set (with Velmor UI's light and dark colour themes while it is the set in force) and
// the code themes of both modes. Every choice applies at once in every window; the set and the
// colour themes are saved here under `theme_variant` and `velmor_ui_*_polychromy_name`, the mode
// and the code themes by the application state when their states change.
#pragma once

#include <string_view>

#include "dore/app/app.h"
#include "headless/components/xhelper/component.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ui/components/select/select_content.h"

namespace vantrel_ai_chat::settings_window::general_section {

class GeneralSection : public headless::Component<GeneralSection> {
 public:
  static constexpr std::string_view kTypeName =
      "vantrel_ai_chat::settings_window::xcomponents::general_section::general_section::GeneralSection";

  explicit GeneralSection(dore::Entity<app::AppState> app_state) : app_state_(std::move(app_state)) {}
  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  dore::Entity<app::AppState> app_state_;
};

}  // namespace vantrel_ai_chat::settings_window::general_section
