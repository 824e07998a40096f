// Small Brennet styles of labelled and titled pieces: the label of a form field, the title of a
// dialog, the title row of a drawer, and the pointing-hand cursor. Each refines what it is given
// and returns it.
#pragma once

#include <cstdint>

#include "dore/div/div.h"
#include "dore/style/style.h"
#include "theme/theme/theme.h"

namespace brennet::section {

// 8 below, text size 3 (16 / 24), medium.
dore::StyleRefinement form_label_style(dore::StyleRefinement style, const theme::Theme& theme);
// 12 below, text size 5 (20 / 28), bold, gray 12.
dore::Div dialog_top_section(dore::Div title, const theme::Theme& theme);
// The drawer's title row (padding 16, 24 or 32 by size, a centred row spread to both ends) in
// text size 5, bold, gray 12.
dore::StyleRefinement drawer_top_section_style(dore::StyleRefinement style, std::uint8_t size,
                                               const theme::Theme& theme);
dore::StyleRefinement cursor_pointer(dore::StyleRefinement style);

}  // namespace brennet::section
