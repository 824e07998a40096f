// The layout styles of the settings window: the panel of one settings section, the body column
// inside it and one row of settings. Each refines the element's base style in the listed fields
// only and returns it; lengths follow the Theme's scaling, the shadows and the 1 px border do not.
// A section's panel is its scroll area: what does not fit the window scrolls under a scrollbar.
#pragma once

#include "dore/div/div.h"
#include "dore/style/style.h"
#include "headless/components/sectioned_scroll_area/sectioned_scroll_area.h"
#include "theme/theme/theme.h"

namespace vantrel_ui::settings_layout {

// A flex column as high as its parent that takes the free room, at least 450 px wide, on the
// window's background with two soft shadows.
dore::StyleRefinement settings_panel_style(dore::StyleRefinement style, const theme::Theme& theme);
// The same on the section's scroll area, whose content the caller adds to `area.scroll_area`.
headless::sectioned_scroll_area::SectionedScrollArea settings_panel_style(
    headless::sectioned_scroll_area::SectionedScrollArea area, const theme::Theme& theme);
// A full-width column of at most 64 rem, padded 16 above and below and 32 at the sides, gap 8.
dore::Div settings_body_style(dore::Div div, const theme::Theme& theme);
// A full-width column, gap 12, padded 16 above and below, with a 1 px bottom border of the
// Theme's border colour at half its alpha.
dore::Div settings_row_style(dore::Div div, const theme::Theme& theme);

}  // namespace vantrel_ui::settings_layout
