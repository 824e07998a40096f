// A Velmor UI icon button: an unstyled button record given a lucide icon as its last child and the
// Velmor UI button look, with an extra refinement that wins over the look's base style.
#pragma once

#include <string_view>

#include "dore/style/style.h"
#include "headless/components/button/button.h"
#include "theme/theme/theme.h"

namespace velmor_ui::button {

// "lucide-icons/" + the icon's name in kebab case + ".svg" ("Play" draws "lucide-icons/play.svg").
std::string lucide_icon_path(std::string_view name);

headless::button::Button icon_button(headless::button::Button record, std::string_view icon,
                                     const dore::StyleRefinement& extra, const theme::Theme& theme);

}  // namespace velmor_ui::button
