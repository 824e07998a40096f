/*
 * Builds the box a toast is drawn in, taking border, background and corner radius from the Theme
 * passed in, while width, padding and shadows are fixed here.
 */
#include "velmor-ui/components/toaster/toast.h"

#include "headless/components/presets/style_values.h"

namespace velmor_ui::toaster {

dore::StyleRefinement toast_container_style(const theme::Theme& theme) {
  const theme::VelmorUIPolychromy& p = theme.color_theme();
  // Black at one tenth opacity in both modes, so the shadows do not follow the colour theme.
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
  // The order counts for callers that compare styles, since lists of shadows are equal only entry
  // by entry.
  style.box_shadow = std::vector<dore::BoxShadow>{headless::presets::outer_shadow(15, shade, 0, 10, -3),
                                                  headless::presets::outer_shadow(6, shade, 0, 4, -4)};
  return style;
}

}  // namespace velmor_ui::toaster
