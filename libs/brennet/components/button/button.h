// The Brennet button: turns the look settings of an unstyled button record into its five style
// lists (base, hover, active, focus, selected) from the Theme's Brennet palette and sizes, and
// lays the unstyled button out in its place. It keeps no state: hover, press and focus are the
// unstyled button's, and every frame builds the lists anew, so a change of mode, scaling or
// settings shows at the next frame.
//
// The base and focus styles serve the Brennet select trigger as well; the video player, the
// toasts and the code blocks render their buttons through `render` and `Button`.
#pragma once

#include <string_view>

#include "headless/components/button/button.h"
#include "headless/components/button/button_look.h"
#include "headless/components/xhelper/record_component.h"
#include "theme/theme/theme.h"

namespace brennet::button {

using headless::button::ButtonSettings;
using headless::button::ButtonVariant;
using headless::button::UnderlineMode;

using headless::button::ButtonLook;
using headless::button::look_of;
using headless::button::StateStyles;

// Size, radius, layout, fill, frame, text and cursor.
dore::StyleRefinement button_base_style(dore::StyleRefinement style, const ButtonLook& look, const theme::Theme& theme);
// The focus ring; a disabled button gets none.
dore::StyleRefinement button_focus_style(dore::StyleRefinement style, const ButtonLook& look,
                                         const theme::Theme& theme);

// The three state refinements (all empty for a disabled button).
StateStyles button_state_styles(const ButtonLook& look, const theme::Theme& theme);

// The record with one step appended to each of its five lists.
headless::button::Button render(headless::button::Button record, const theme::Theme& theme);

class Button : public headless::RecordComponent<Button, headless::button::Button> {
 public:
  static constexpr std::string_view kTypeName = "brennet::components::button::button::Button";
  using RecordComponent::RecordComponent;

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

}  // namespace brennet::button
