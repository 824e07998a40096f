/*
 * Supplies the themed panel style to the shared drawer renderer and wraps that renderer as a view.
 * The style function is passed as a pointer, so the renderer can call it with the drawer's own
 * placement and size.
 */
#include "velmor-ui/components/drawer/drawer_content.h"

#include "headless/components/drawer/drawer_panel.h"
#include "headless/components/drawer/drawer_styles.h"

namespace velmor_ui::drawer {

dore::StyleRefinement drawer_panel_style(headless::drawer::DrawerPlacement placement, std::uint8_t size,
                                         const theme::Theme& theme) {
  // Starts from an empty style; fill and shadow are then set on top of the size.
  dore::StyleRefinement style = headless::drawer::drawer_size_style({}, placement, size);
  const theme::VelmorUIPolychromy& p = theme.color_theme();
  style.background = dore::Background(p.muted_scale.solid.step(2));
  style.box_shadow = p.shadows()[4];
  return style;
}

dore::AnyElement drawer_content(const dore::AnyEntity& entity, dore::Window& window, dore::App& app) {
  return headless::drawer::render_styled_drawer("velmor_ui::components::drawer::drawer_content::drawer_content",
                                                entity, window, app, &drawer_panel_style);
}

dore::AnyView drawer_view(const dore::Entity<headless::drawer::DrawerContent>& entity) {
  // The typed parameter ensures that a view made here hands drawer_content the DrawerContent it
  // requires.
  return dore::AnyView(entity.any(), &drawer_content);
}

}  // namespace velmor_ui::drawer
