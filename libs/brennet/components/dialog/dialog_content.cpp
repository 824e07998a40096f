/*
 * Styles a dialog's panel at render time. dialog_view pairs the content's entity with
 * dialog_content, which writes the theme's layer and side distance into the content's state and
 * then hands over to the content's default render function. The state is written first, so that
 * render already sees the current theme and size.
 */
#include "brennet/components/dialog/dialog_content.h"

#include <algorithm>

#include "dore/element/view.h"
#include "headless/components/presets/style_values.h"
#include "headless/components/xhelper/style_list.h"
#include "vara/panic/panic.h"

namespace brennet::dialog {

namespace {

using headless::dialog::DialogContent;

// The kind of the panel layer, which each render replaces.
struct PanelLayer {};

}  // namespace

dore::StyleRefinement dialog_panel_style(std::uint8_t size, const theme::Theme& theme) {
  // Sizes above 3 count as 3, which keeps the spacing index within 2 to 5: size 2 reads spacing[4]
  // and radii[4], size 8 reads spacing[5] like size 3.
  size = std::min<std::uint8_t>(size, 3);
  dore::StyleRefinement style;
  style.padding = headless::presets::all_edges(dore::RelativeLength::pixels(theme.spacing[2 + size].value));
  style.corner_radii = headless::presets::all_corners(size <= 1 ? theme.radii[3] : theme.radii[4]);
  style.background = dore::Background(theme.palette.panel_background());
  style.box_shadow = theme.palette.shadows()[5];
  return style;
}

dore::AnyElement dialog_content(const dore::AnyEntity& entity, dore::Window& window, dore::App& app) {
  if (entity.entity_type() != dore::type_id_of<DialogContent>()) vara::panic("the view is not a dialog content");
  dore::Entity<DialogContent> dialog(entity);
  const theme::Theme& theme = theme::Theme::global(app);
  dialog.update(app, [&](DialogContent& content, dore::Context<DialogContent>&) {
    headless::dialog::DialogContentState& state = *content.state();
    state.center_px = theme.spacing[3];
    headless::put_layer<PanelLayer>(state.refinements, dialog_panel_style(state.size, theme));
  });
  // The function comes from AnyView::from, not dialog_view, whose render function is this one and
  // would call itself without end.
  return dore::AnyView::from(dialog).render_function()(entity, window, app);
}

dore::AnyView dialog_view(const dore::Entity<DialogContent>& entity) { return dore::AnyView(dore::AnyView::from(entity).entity(), &dialog_content); }

}  // namespace brennet::dialog
