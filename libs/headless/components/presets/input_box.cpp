/*
 * Fills one fresh refinement per call; the single-line field returns early, so what follows that
 * return applies to the text area alone.
 */
#include "headless/components/presets/input_box.h"

namespace headless::presets {

dore::StyleRefinement input_box(bool multiline, std::uint8_t size, dore::Pixels field_height,
                                const std::array<dore::Pixels, 9>& spacing) {
  auto rel = [](dore::Pixels p) { return dore::RelativeLength::pixels(p.value); };
  dore::StyleRefinement style;
  style.size = {dore::Length::fraction_of(1.0f), dore::Length::fraction_of(1.0f)};
  if (!multiline) {
    style.display = dore::Display::Flex;
    style.align_items = dore::AlignItems::Center;
    // Equal minimum and maximum pin the height, whatever the full-height size above would give.
    style.min_size.height = style.max_size.height = dore::Length::pixels(field_height.value);
    style.padding.left = style.padding.right = rel(size <= 1 ? spacing[1] : spacing[2]);
    return style;
  }
  style.position = dore::Position::Relative;
  // With spacing 4, 8, 12 a size 2 area gets 6 px vertically and 8 px horizontally.
  dore::Pixels vertical = size <= 1 ? spacing[0] : size == 2 ? spacing[0] * 1.5f : spacing[1];
  dore::Pixels horizontal = size <= 1 ? spacing[0] * 1.5f : size == 2 ? spacing[1] : spacing[2];
  style.padding.top = style.padding.bottom = rel(vertical);
  style.padding.left = style.padding.right = rel(horizontal);
  return style;
}

}  // namespace headless::presets
