/*
 * Turns a drawer's size step into lengths and spacing for the panel and its sections. Each style
 * function takes a refinement by value, sets only its own fields and returns it, so whatever else
 * the caller had set passes through. Spacing comes from the caller's scale by entry number, and a
 * scale that is too short stops the program.
 */
#include "headless/components/drawer/drawer_styles.h"

#include <array>

#include <fmt/format.h>

#include "vara/panic/panic.h"

namespace headless::drawer {

namespace {

constexpr std::array<float, 5> kStepRems{20.0f, 23.75f, 27.5f, 38.75f, 48.75f};

dore::RelativeLength spacing_at(std::span<const dore::Pixels> spacing, std::size_t k) {
  // The highest entry read is 5, for steps from 4 up, so the scale then needs at least six
  // entries.
  if (k >= spacing.size()) {
    vara::panic(fmt::format("the spacing scale has {} entries, the drawer styles read entry {}", spacing.size(), k));
  }
  return dore::RelativeLength::pixels(spacing[k].value);
}

// Spacing 3 for steps 0 and 1, 4 for 2 and 3, 5 for 4.
std::size_t three_way(std::uint8_t size) { return size <= 1 ? 3 : size <= 3 ? 4 : 5; }
// Spacing 3 for steps 0 and 1, else 4.
std::size_t two_way(std::uint8_t size) { return size <= 1 ? 3 : 4; }

}  // namespace

// Clamps the index: size 7 reads entry 4, 48.75 rem.
float drawer_step_rems(std::uint8_t size) { return kStepRems[size < kStepRems.size() ? size : kStepRems.size() - 1]; }

dore::StyleRefinement drawer_size_style(dore::StyleRefinement style, popover::DrawerPlacement placement,
                                        std::uint8_t size) {
  dore::Length step = dore::Length::rems(drawer_step_rems(size));
  bool vertical = placement == popover::DrawerPlacement::Top || placement == popover::DrawerPlacement::Bottom;
  if (vertical) {
    style.size.height = step;
    style.size.width = dore::Length::fraction_of(1.0f);
    // The cap lies on the same axis as the step length, so a long step cannot fill a small window.
    style.max_size.height = dore::Length::fraction_of(0.8f);
  } else {
    style.size.width = step;
    style.size.height = dore::Length::fraction_of(1.0f);
    style.max_size.width = dore::Length::fraction_of(0.8f);
  }
  return style;
}

// Top padding is left as it came. Step 4 takes entry 5 at the sides but entry 4 at the bottom.
dore::StyleRefinement drawer_form_entry_style(dore::StyleRefinement style, std::uint8_t size,
                                              std::span<const dore::Pixels> spacing) {
  style.display = dore::Display::Flex;
  style.flex_direction = dore::FlexDirection::Column;
  style.gap.width = style.gap.height = spacing_at(spacing, 0);
  style.padding.left = style.padding.right = spacing_at(spacing, three_way(size));
  style.padding.bottom = spacing_at(spacing, two_way(size));
  return style;
}

dore::StyleRefinement drawer_top_section_style(dore::StyleRefinement style, std::uint8_t size,
                                               std::span<const dore::Pixels> spacing) {
  dore::RelativeLength padding = spacing_at(spacing, three_way(size));
  style.padding.top = style.padding.right = style.padding.bottom = style.padding.left = padding;
  style.display = dore::Display::Flex;
  style.flex_direction = dore::FlexDirection::Row;
  style.align_items = dore::AlignItems::Center;
  style.justify_content = dore::AlignContent::SpaceBetween;
  return style;
}

// Sets no top padding; step 4 pads with entry 4, not 5 as the top section does.
dore::StyleRefinement drawer_actions_section_style(dore::StyleRefinement style, std::uint8_t size,
                                                   std::span<const dore::Pixels> spacing) {
  dore::RelativeLength padding = spacing_at(spacing, two_way(size));
  style.padding.right = style.padding.bottom = style.padding.left = padding;
  style.display = dore::Display::Flex;
  style.gap.width = style.gap.height = spacing_at(spacing, 1);
  style.justify_content = dore::AlignContent::End;
  return style;
}

dore::StyleRefinement drawer_content_section_style(dore::StyleRefinement style, std::uint8_t size,
                                                   std::span<const dore::Pixels> spacing) {
  // Vertical padding only: entry 0 for steps 0 and 1, entry 1 from step 2 up.
  style.padding.top = style.padding.bottom = spacing_at(spacing, size <= 1 ? 0 : 1);
  return style;
}

}  // namespace headless::drawer
