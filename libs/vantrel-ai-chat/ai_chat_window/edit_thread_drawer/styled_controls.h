// The drawers' controls in the styled set the Theme names when they are laid out (Velmor UI for
// its variant, Brennet for any other): the slider, the text field, the text area and the drawer
// panel itself.
#pragma once

#include "dore/app/app.h"
#include "headless/components/drawer/drawer_content.h"
#include "headless/components/slider/slider.h"
#include "headless/text_area/text_area.h"
#include "headless/text_field/text_field.h"

namespace vantrel_ai_chat::ai_chat_window {

dore::AnyElement styled_slider(headless::slider::Slider record, dore::App& app);
dore::AnyElement styled_text_field(headless::text_field::TextField record, dore::App& app);
dore::AnyElement styled_text_area(headless::text_area::TextArea record, dore::App& app);
// The view a drawer's popover root draws its content with.
dore::AnyView styled_drawer_view(const dore::Entity<headless::drawer::DrawerContent>& entity);

}  // namespace vantrel_ai_chat::ai_chat_window
