/*
 * Turns a menu size into style refinements by using it as an offset into the spacing scale, so the
 * geometry follows the theme; only the separator's line has a fixed thickness.
 */
#include "headless/components/menu/menu_presets.h"

#include <algorithm>

namespace headless::menu {

namespace {

// Caps the offset so that the highest index used, 4 + 2, stays inside the nine spacing entries.
std::uint8_t clamped(std::uint8_t size) { return std::min<std::uint8_t>(size, 2); }
dore::RelativeLength rel(dore::Pixels p) { return dore::RelativeLength::pixels(p.value); }

}  // namespace

// At scaling 1, size 1 reads entry 5, which is 32, and size 7 reads entry 6, which is 40.
dore::Pixels menu_item_height(std::uint8_t size, const Spacing& spacing) { return spacing[4 + clamped(size)]; }

dore::StyleRefinement menu_item_box(std::uint8_t size, const Spacing& spacing) {
  dore::StyleRefinement style;
  style.display = dore::Display::Flex;
  style.flex_direction = dore::FlexDirection::Row;
  style.align_items = dore::AlignItems::Center;
  style.justify_content = dore::AlignContent::Start;
  style.size.height = dore::Length::pixels(menu_item_height(size, spacing).value);
  style.padding.left = style.padding.right = rel(spacing[1 + clamped(size)]);
  return style;
}

dore::StyleRefinement menu_content_list_padding(std::uint8_t size, const Spacing& spacing) {
  dore::StyleRefinement style;
  // No clamp is needed here, as only size 0 differs.
  dore::RelativeLength p = rel(size == 0 ? spacing[0] : spacing[1]);
  style.padding = {p, p, p, p};
  return style;
}

dore::StyleRefinement menu_separator(std::uint8_t size, const Spacing& spacing) {
  dore::StyleRefinement style;
  style.size.height = dore::Length::pixels(1);
  dore::Length side = dore::Length::pixels((clamped(size) == 2 ? spacing[2] : spacing[1]).value);
  dore::Length gap = dore::Length::pixels(spacing[1].value);
  style.margin.top = style.margin.bottom = gap;
  style.margin.left = style.margin.right = side;
  return style;
}

}  // namespace headless::menu
