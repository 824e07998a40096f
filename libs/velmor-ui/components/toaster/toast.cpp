#include "velmor-ui/components/toaster/toast.h"

#include "dore/element/view.h"
#include "headless/components/presets/style_values.h"
#include "headless/components/toaster/styled_toast.h"
#include "velmor-ui/components/button/button.h"

namespace velmor_ui::toaster {

dore::StyleRefinement toast_container_style(const theme::Theme& theme) {
  const theme::VelmorUIPolychromy& p = theme.color_theme();
  const dore::Hsla shade{0, 0, 0, 0.1f};
  dore::StyleRefinement style;
  style.size.width = dore::Length::rems(20);
  style.padding.top = style.padding.bottom = dore::RelativeLength::rems(0.5f);
  style.padding.left = style.padding.right = dore::RelativeLength::rems(1);
  style.border_widths = headless::presets::all_edges(dore::FixedLength::pixels(1));
  style.border_color = p.gray_scale.solid.step(6);
  style.corner_radii = headless::presets::all_corners(theme.radii[3]);
  style.corner_superellipse = 0.5f;
  style.background = dore::Background(p.muted_scale.solid.step(2));
  style.box_shadow = std::vector<dore::BoxShadow>{headless::presets::outer_shadow(15, shade, 0, 10, -3),
                                                  headless::presets::outer_shadow(6, shade, 0, 4, -4)};
  return style;
}

dore::Entity<Toast> Toast::create(dore::Entity<headless::toaster::Toast> toast, std::shared_ptr<const Icon> close_icon,
                                  dore::App& app) {
  headless::toaster::SharedToastState state = toast.read(app).toast_state();
  return app.new_entity<Toast>(Toast(std::move(toast), std::move(state), std::move(close_icon)));
}

dore::AnyElement Toast::render(dore::Window&, dore::Context<Toast>& cx) {
  const theme::Theme& theme = theme::Theme::global(cx.app());
  headless::toaster::style_toast(*state_, toast_container_style(theme), close_icon_, &button::render, theme);
  return dore::AnyView::from(toast_).into_any_element();
}

}  // namespace velmor_ui::toaster
