/*
 * Checks that the entity is a drawer content, stores the panel style for its current placement and
 * size in its refinements, then runs the view's own render function.
 */
#include "headless/components/drawer/drawer_panel.h"

#include "dore/element/view.h"
#include "headless/components/xhelper/style_list.h"
#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace headless::drawer {

namespace {

// The kind of the panel layer, which each render replaces.
struct PanelLayer {};

}  // namespace

dore::AnyElement render_styled_drawer(std::string_view log_target, const dore::AnyEntity& entity,
                                      dore::Window& window, dore::App& app, PanelStyle panel_style) {
  if (entity.entity_type() != dore::type_id_of<DrawerContent>()) vara::panic("the view is not a drawer content");
  dore::Entity<DrawerContent> drawer(entity);
  XLOG_DEBUG(log_target, "viewport_size={}", window.viewport_size());
  const theme::Theme& theme = theme::Theme::global(app);
  drawer.update(app, [&](DrawerContent& content, dore::Context<DrawerContent>&) {
    DrawerContentState& state = *content.state();
    // Placement and size are read anew at each render, so a change shows in the next one. The
    // update ends before the view renders, so the render already finds this layer.
    put_layer<PanelLayer>(state.refinements, panel_style(state.placement, state.size, theme));
  });
  return dore::AnyView::from(drawer).render_function()(entity, window, app);
}

}  // namespace headless::drawer
