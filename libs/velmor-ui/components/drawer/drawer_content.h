// The Velmor UI drawer panel: the render function of a drawer content's view. Each time the view
// renders it gives the panel its size along the edge it comes in on, and its fill and shadow
// from the active colour theme, and renders the unstyled content.
//
//   OpenedContent{drawer_view(entity), state}   // in place of AnyView::from(entity)
#pragma once

#include <cstdint>

#include "dore/element/any_view.h"
#include "dore/style/style.h"
#include "headless/components/drawer/drawer_content.h"
#include "theme/theme/theme.h"

namespace velmor_ui::drawer {

dore::StyleRefinement drawer_panel_style(headless::drawer::DrawerPlacement placement, std::uint8_t size,
                                         const theme::Theme& theme);

// The render function: `entity` must be a DrawerContent (anything else stops the program).
dore::AnyElement drawer_content(const dore::AnyEntity& entity, dore::Window& window, dore::App& app);
dore::AnyView drawer_view(const dore::Entity<headless::drawer::DrawerContent>& entity);

}  // namespace velmor_ui::drawer
