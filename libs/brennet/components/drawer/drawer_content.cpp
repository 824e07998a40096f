/*
 * Gives a drawer's panel the theme's fill and shadow. drawer_view pairs the entity with
 * drawer_content, which passes drawer_panel_style to the shared drawer renderer as a callback.
 */
#include "brennet/components/drawer/drawer_content.h"

#include "headless/components/drawer/drawer_panel.h"
#include "headless/components/drawer/drawer_styles.h"

namespace brennet::drawer {

dore::StyleRefinement drawer_panel_style(headless::drawer::DrawerPlacement placement, std::uint8_t size,
                                         const theme::Theme& theme) {
  // The size style for the placement comes first and starts from an empty refinement; fill and
  // shadow are then set on top, leaving its width and height values alone.
  dore::StyleRefinement style = headless::drawer::drawer_size_style({}, placement, size);
  style.background = dore::Background(theme.palette.panel_background());
  style.box_shadow = theme.palette.shadows()[4];
  return style;
}

dore::AnyElement drawer_content(const dore::AnyEntity& entity, dore::Window& window, dore::App& app) {
  return headless::drawer::render_styled_drawer("brennet::components::drawer::drawer_content::drawer_content", entity,
                                                window, app, &drawer_panel_style);
}

dore::AnyView drawer_view(const dore::Entity<headless::drawer::DrawerContent>& entity) {
  return dore::AnyView(entity.any(), &drawer_content);
}

}  // namespace brennet::drawer
