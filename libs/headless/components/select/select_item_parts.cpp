/*
 * Supplies the select's own looks on top of the menu's: style functions for row, indicator and
 * separator that look lengths up by size step, and put_indicator, which adds the check mark box to
 * a menu row.
 */
#include "headless/components/select/select_item_parts.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "dore/div/div.h"
#include "dore/svg/svg_element.h"

namespace headless::select {

namespace {

// Sizes above 2 count as 2, so a size of 7 reads font size 2 and spacing 5 and stays within the
// steps used here.
std::uint8_t clamped(std::uint8_t size) { return std::min<std::uint8_t>(size, 2); }

}  // namespace

// Starts from the menu row's box and replaces only the side padding; size 1 gets spacing 4 on the
// right.
dore::StyleRefinement select_item_box(std::uint8_t size, const menu::Spacing& spacing) {
  dore::StyleRefinement style = menu::menu_item_box(size, spacing);
  style.padding.left = dore::RelativeLength::pixels(0);
  style.padding.right = dore::RelativeLength::pixels(spacing[3 + clamped(size)].value);
  return style;
}

dore::StyleRefinement select_indicator_box(std::uint8_t size, const menu::Spacing& spacing) {
  dore::StyleRefinement style;
  style.display = dore::Display::Flex;
  style.flex_direction = dore::FlexDirection::Row;
  style.align_items = dore::AlignItems::Center;
  style.justify_content = dore::AlignContent::Center;
  dore::Length side = dore::Length::pixels((size == 0 ? spacing[3] : spacing[4]).value);
  style.size = {side, side};
  // The box keeps its side however long the label.
  style.flex_shrink = 0.0f;
  return style;
}

// The box is added to unselected rows too, so they keep the same room as the selected one; the
// mark needs both the selection and an icon in the theme. Each call appends another step, hence
// another box.
void put_indicator(menu::MenuItem& item, dore::StyleRefinement indicator, bool selected, const theme::Theme& theme) {
  std::optional<dore::SharedString> check = selected ? theme.icons[1] : std::nullopt;
  float icon_side = theme.font_sizes[clamped(item.presentation.size)].value;
  // Captures by value, because the step is stored in the item and runs after this call has
  // returned.
  item.element_steps.push_back([indicator = std::move(indicator), check, icon_side](dore::Div row) {
    dore::Div box = dore::div();
    box.style().refine(indicator);
    if (check) {
      dore::Svg mark = dore::svg().path(*check);
      mark.style().size = {dore::Length::pixels(icon_side), dore::Length::pixels(icon_side)};
      box = std::move(box).child(std::move(mark));
    }
    return std::move(row).child(std::move(box));
  });
}

}  // namespace headless::select

namespace headless::select {

dore::StyleRefinement select_separator(std::uint8_t size, const menu::Spacing& spacing) {
  dore::StyleRefinement style;
  style.size.height = dore::Length::pixels(1);
  style.margin.top = style.margin.bottom = dore::Length::pixels(spacing[1].value);
  // The left margin is not set here, so the separator's sides can differ.
  style.margin.right = dore::Length::pixels((size == 0 ? spacing[1] : spacing[2]).value);
  return style;
}

}  // namespace headless::select
