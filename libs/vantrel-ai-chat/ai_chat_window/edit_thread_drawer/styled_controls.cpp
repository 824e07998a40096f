/*
 * Draws the drawer's controls and its panel in one of two styled sets, chosen by the theme in
 * force at the moment of the call. The controls wrap a headless record that the caller has already
 * filled in, so both sets get the same settings. The panel's choice is put off until it is drawn,
 * through a function stored in its view.
 */
#include "vantrel-ai-chat/ai_chat_window/edit_thread_drawer/styled_controls.h"

#include <utility>

#include "brennet/components/drawer/drawer_content.h"
#include "brennet/components/slider/slider.h"
#include "brennet/components/text_area/text_area.h"
#include "brennet/components/text_field/text_field.h"
#include "theme/theme/theme.h"
#include "vantrel-ui/components/button/button.h"
#include "velmor-ui/components/drawer/drawer_content.h"
#include "velmor-ui/components/slider/slider.h"
#include "velmor-ui/components/text_area/text_area.h"
#include "velmor-ui/components/text_field/text_field.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

// Asks the button kit's own test, so the controls here switch sets on the same condition as its
// buttons.
bool velmor(const dore::App& app) { return vantrel_ui::button::draws_velmor_ui(theme::Theme::global(app)); }

dore::AnyElement drawer_content(const dore::AnyEntity& entity, dore::Window& window, dore::App& app) {
  if (velmor(app)) return velmor_ui::drawer::drawer_content(entity, window, app);
  return brennet::drawer::drawer_content(entity, window, app);
}

}  // namespace

dore::AnyElement styled_slider(headless::slider::Slider record, dore::App& app) {
  if (velmor(app)) return dore::into_any_element(velmor_ui::slider::Slider(std::move(record)));
  return dore::into_any_element(brennet::slider::Slider(std::move(record)));
}

dore::AnyElement styled_text_field(headless::text_field::TextField record, dore::App& app) {
  if (velmor(app)) return dore::into_any_element(velmor_ui::text_field::TextField(std::move(record)));
  return dore::into_any_element(brennet::text_field::TextField(std::move(record)));
}

dore::AnyElement styled_text_area(headless::text_area::TextArea record, dore::App& app) {
  if (velmor(app)) return dore::into_any_element(velmor_ui::text_area::TextArea(std::move(record)));
  return dore::into_any_element(brennet::text_area::TextArea(std::move(record)));
}

// No App is at hand here to read the theme from, so the entity is paired with drawer_content,
// which reads it at each draw. That function takes an untyped entity; the typed parameter here is
// what ensures it receives a DrawerContent.
dore::AnyView styled_drawer_view(const dore::Entity<headless::drawer::DrawerContent>& entity) {
  return dore::AnyView(dore::AnyView::from(entity).entity(), &drawer_content);
}

}  // namespace vantrel_ai_chat::ai_chat_window
