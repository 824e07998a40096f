// A Velmor UI icon button: an unstyled button record given a lucide icon as its last child, drawn
// at the button's text size, and the Velmor UI button look, with an extra refinement that wins
// over the look's base style. The video player's play and pause buttons are made with it.
#pragma once

#include "dore/style/style.h"
#include "headless/components/button/button.h"
#include "lucide-icons/asset_manager/lucide_icon.h"
#include "theme/theme/theme.h"

namespace velmor_ui::button {

headless::button::Button icon_button(headless::button::Button record, lucide_icons::LucideIcon icon,
                                     const dore::StyleRefinement& extra, const theme::Theme& theme);

}  // namespace velmor_ui::button
