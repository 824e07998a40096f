// What the styled drawers share: rendering a drawer content's view with a panel style the set
// computes from the Theme, the layer replacing the one an earlier render put there.
#pragma once

#include <cstdint>
#include <string_view>

#include "dore/element/any_view.h"
#include "dore/style/style.h"
#include "headless/components/drawer/drawer_content.h"
#include "theme/theme/theme.h"

namespace headless::drawer {

using PanelStyle = dore::StyleRefinement (*)(DrawerPlacement placement, std::uint8_t size, const theme::Theme& theme);

// Logs the window's viewport size under `log_target`, puts the panel style into the content's
// refinements and renders the content. `entity` must be a DrawerContent (else the program stops).
dore::AnyElement render_styled_drawer(std::string_view log_target, const dore::AnyEntity& entity,
                                      dore::Window& window, dore::App& app, PanelStyle panel_style);

}  // namespace headless::drawer
