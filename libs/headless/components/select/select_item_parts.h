// What the styled select rows share: the row box (as a menu row's, with no left padding, since
// the indicator box takes the left edge, and a wider right one), the indicator box, the choice
// of the solid or soft highlight, and putting the indicator, with the Theme's check mark when
// the row holds the select's value, in front of the row's label.
#pragma once

#include <cstdint>

#include "dore/style/style.h"
#include "headless/components/menu/menu_item.h"
#include "headless/components/menu/menu_presets.h"
#include "theme/theme/theme.h"

namespace headless::select {

// A flex row, items centred, content at the start; 24, 32 or 40 high by size (larger sizes as
// 2), left padding 0, right padding 16, 24 or 32.
dore::StyleRefinement select_item_box(std::uint8_t size, const menu::Spacing& spacing);
// A flex row centring its content; 16 square for size 0, 24 above.
dore::StyleRefinement select_indicator_box(std::uint8_t size, const menu::Spacing& spacing);
// Selects fill the highlighted row solid when the presentation's second flag is set, else soft.
inline bool solid_highlight(const menu::Presentation& presentation) { return presentation.second_flag; }

// Adds to the row, in front of its label, a Div in `indicator` holding the Theme's check mark
// (icon slot 1) when `selected`.
void put_indicator(menu::MenuItem& item, dore::StyleRefinement indicator, bool selected, const theme::Theme& theme);

}  // namespace headless::select

namespace headless::select {

// A select's separator line: 1 px high, 8 above and below, 8 (size 0) or 12 at the right; each
// set chooses its left margin.
dore::StyleRefinement select_separator(std::uint8_t size, const menu::Spacing& spacing);

}  // namespace headless::select
