/*
 * Writes single text properties from the Theme into a style that is passed by value and handed
 * back, so calls can be chained. The size and weight bytes index Theme tables, and the values past
 * their ranges mean "leave the style alone".
 */
#include "brennet/components/typography/typography.h"

#include <array>

namespace brennet::typography {

dore::StyleRefinement text_size_style(dore::StyleRefinement style, std::uint8_t size, const theme::Theme& theme) {
  // Must come before the lookups below, since the byte indexes both tables directly.
  if (size >= kNoTextSize) return style;
  style.text.font_size = dore::FixedLength::pixels(theme.font_sizes[size].value);
  style.text.line_height = dore::RelativeLength::pixels(theme.line_heights[size].value);
  return style;
}

dore::StyleRefinement font_weight_style(dore::StyleRefinement style, std::uint8_t weight, const theme::Theme& theme) {
  // The Theme's weights are light, regular, medium, semibold and bold; semibold has no byte.
  static constexpr std::array<std::size_t, kNoFontWeight> kSlot = {0, 1, 2, 4};
  if (weight >= kNoFontWeight) return style;
  // Byte 3 reads slot 4, bold, stepping over semibold in slot 3.
  style.text.font_weight = theme.font_weights[kSlot[weight]];
  return style;
}

dore::StyleRefinement text_color_style(dore::StyleRefinement style, theme::AccentColor accent,
                                       const theme::Theme& theme) {
  style.text.color = theme.palette.variant_scale(accent, theme::ColorVariant::Primary).alpha_steps.step(11);
  return style;
}

}  // namespace brennet::typography
