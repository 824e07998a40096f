/*
 * Renders the content area of the settings window: a flex container of full height whose child is
 * the section matching the tab entity's current value.
 */
#include "vantrel-ai-chat/settings_window/xcomponents/settings_content/settings_content.h"

#include "dore/div/div.h"
#include "vantrel-ai-chat/settings_window/xcomponents/general_section/general_section.h"
#include "vantrel-ai-chat/settings_window/xcomponents/prompts_section/prompts_section.h"
#include "vantrel-ui/xsettings/ai_provider_list_section/ai_provider_list_section.h"

namespace vantrel_ai_chat::settings_window {

dore::AnyElement SettingsContent::render(dore::Window&, dore::App& app) {
  // The container's id is the tab's label, such as "AI Providers", so it differs from tab to tab.
  dore::Div content = dore::div().flex().id(label(settings_content_tab_entity_.read(app)));
  content.style().flex_grow = 1.0f;
  content.style().size.height = dore::Length::fraction_of(1.0f);
  switch (settings_content_tab_entity_.read(app)) {
    // General receives the whole application state entity; the other two cases pass on just the
    // list entity they read from it.
    case SettingsContentTab::General:
      return dore::into_any_element(std::move(content).child(general_section::GeneralSection(app_state_)));
    case SettingsContentTab::AIProviders:
      return dore::into_any_element(
          std::move(content).child(vantrel_ui::xsettings::ai_provider_list_section::AIProviderListSection(
              app_state_.read(app).provider_vec_entity)));
    case SettingsContentTab::Prompts:
      return dore::into_any_element(
          std::move(content).child(prompts_section::PromptsSection(app_state_.read(app).prompt_vec_entity)));
  }
  // Reached for a value outside the three enumerators: the container comes back without a section.
  return dore::into_any_element(std::move(content));
}

}  // namespace vantrel_ai_chat::settings_window
