/*
 * Builds the toast's container style from the theme given at each call, so a change of mode
 * reaches both panel colour and shadow.
 */
#include "brennet/components/toaster/toast.h"

#include "headless/components/presets/style_values.h"

namespace brennet::toaster {

dore::StyleRefinement toast_container_style(const theme::Theme& theme) {
  dore::StyleRefinement style;
  style.size.width = dore::Length::rems(20);
  style.padding.top = style.padding.bottom = dore::RelativeLength::rems(0.5f);
  style.padding.left = style.padding.right = dore::RelativeLength::rems(1);
  // Only the width is set; the border's colour stays unset.
  style.border_widths = headless::presets::all_edges(dore::FixedLength::pixels(1));
  style.corner_radii = headless::presets::all_corners(theme.radii[3]);
  style.background = dore::Background(theme.palette.panel_background());
  style.box_shadow = theme.palette.shadows()[2];
  return style;
}

}  // namespace brennet::toaster
