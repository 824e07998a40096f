// The Velmor UI button: turns the look settings of an unstyled button record into its five style
// lists from the Theme's active colour theme (the dark one in Dark mode, else the light one) and
// sizes, and lays the unstyled button out in its place. It reads the radius, size, colour variant
// and variant of the settings; high contrast, spacing and the named colour are Brennet's. It keeps
// no state: every frame builds the lists anew.
//
// The base and focus styles serve the Velmor UI select trigger as well.
#pragma once

#include <string_view>

#include "headless/components/button/button.h"
#include "headless/components/button/button_look.h"
#include "headless/components/xhelper/record_component.h"
#include "theme/theme/theme.h"

namespace velmor_ui::button {

using headless::button::ButtonSettings;
using headless::button::ButtonVariant;
using headless::button::UnderlineMode;

using headless::button::ButtonLook;
using headless::button::look_of;
using headless::button::StateStyles;

dore::StyleRefinement button_base_style(dore::StyleRefinement style, const ButtonLook& look, const theme::Theme& theme);
dore::StyleRefinement button_focus_style(dore::StyleRefinement style, const ButtonLook& look,
                                         const theme::Theme& theme);

StateStyles button_state_styles(const ButtonLook& look, const theme::Theme& theme);

// The font size of a button of `size` (0 to 3; size 3 takes font size step 5).
dore::Pixels text_size(std::uint8_t size, const theme::Theme& theme);

// The text colour of a disabled button: the midpoint of `a` and `b`, the hue half-way along the
// shorter arc between the two hues.
dore::Hsla midpoint(const dore::Hsla& a, const dore::Hsla& b);

// The record with one step appended to each of its five lists.
headless::button::Button render(headless::button::Button record, const theme::Theme& theme);

class Button : public headless::RecordComponent<Button, headless::button::Button> {
 public:
  static constexpr std::string_view kTypeName = "velmor_ui::components::button::button::Button";
  using RecordComponent::RecordComponent;

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

}  // namespace velmor_ui::button
