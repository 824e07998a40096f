/*
 * Builds the provider tab from the list entity's current items at each render: the forms go into a
 * centred, full-width column, and that column becomes the child of a scroll area styled as a
 * settings panel.
 */
#include "vantrel-ui/xsettings/ai_provider_list_section/ai_provider_list_section.h"

#include "dore/div/div.h"
#include "theme/theme/theme.h"
#include "vantrel-ui/components/settings_layout/settings_layout.h"
#include "vantrel-ui/xsettings/ai_provider_list_section/provider_form/provider_form.h"

namespace vantrel_ui::xsettings::ai_provider_list_section {

dore::AnyElement AIProviderListSection::render(dore::Window&, dore::App& app) {
  const theme::Theme& theme = theme::Theme::global(app);
  const auto& providers = provider_list_entity_.read(app).items;
  dore::Div column = dore::div().flex_col().id("providers");
  column.style().size.width = dore::Length::fraction_of(1.0f);
  column.style().align_items = dore::AlignItems::Center;
  column.style().padding.top = column.style().padding.bottom = dore::RelativeLength::pixels(theme.spacing[3].value);
  for (std::size_t i = 0; i < providers.size(); ++i) {
    // The index names the form's element state, so it must differ between forms. With three
    // providers the flag is true at i = 2; an empty list leaves the column empty.
    column = std::move(column).child(provider_form::ProviderForm(i, providers[i], i + 1 == providers.size()));
  }
  auto panel = settings_layout::settings_panel_style(
      headless::sectioned_scroll_area::SectionedScrollArea().leading_element(std::nullopt), theme);
  panel.scroll_area = std::move(panel.scroll_area).child(std::move(column));
  return dore::into_any_element(std::move(panel));
}

}  // namespace vantrel_ui::xsettings::ai_provider_list_section
