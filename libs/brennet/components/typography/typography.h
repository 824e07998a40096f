// The Brennet typography builders: each takes a refinement, sets the text size, the font weight
// or the accent text colour from the Theme, and returns it.
#pragma once

#include <cstdint>

#include "dore/style/style.h"
#include "theme/theme/theme.h"

namespace brennet::typography {

// 0 to 8 are sizes 1 to 9; 9 (or more) is no size.
inline constexpr std::uint8_t kNoTextSize = 9;
// 0 light, 1 regular, 2 medium, 3 bold; 4 (or more) is no weight.
inline constexpr std::uint8_t kNoFontWeight = 4;

// Font size and line height of step size + 1 (12/16 up to 60/60 at scaling 1).
dore::StyleRefinement text_size_style(dore::StyleRefinement style, std::uint8_t size, const theme::Theme& theme);
// Light 300, regular 400, medium 500, bold 700.
dore::StyleRefinement font_weight_style(dore::StyleRefinement style, std::uint8_t weight, const theme::Theme& theme);
// Alpha step 11 of the accent's scale; no accent (None) takes the primary accent's.
dore::StyleRefinement text_color_style(dore::StyleRefinement style, theme::AccentColor accent,
                                       const theme::Theme& theme);

}  // namespace brennet::typography
