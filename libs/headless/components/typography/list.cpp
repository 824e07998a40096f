/*
 * Turns a list's children into rows, each a marker followed by its content. into_div numbers and
 * wraps the children, and each ListItem builds its row in render with the text from marker_text.
 * Both move their children out, so a list or an item yields its content once.
 */
#include "headless/components/typography/list.h"

#include <array>

#include <fmt/format.h>

namespace headless::typography {

std::string_view bullet_for(std::uint64_t depth) {
  static constexpr std::array<std::string_view, 5> kBullets{"\u25AA", "\u2022", "\u25E6", "\u2023", "\u2043"};
  return depth < kBullets.size() ? kBullets[depth] : kBullets[0];
}

std::string marker_text(std::uint8_t marker, std::uint64_t number, std::uint64_t depth) {
  if (marker == kBulleted) return std::string(bullet_for(depth));
  return fmt::format("{}.", number);
}

dore::AnyElement ListItem::render(dore::Window&, dore::App&) {
  dore::Div row = dore::div().flex();
  row.style().flex_grow = 1;
  // The caller's style is refined in last, so it can override the flex_grow set above.
  row.style().refine(style);
  dore::Div marker_box = dore::div().child(marker_text(marker, number, depth));
  marker_box.style().min_size.width = dore::Length::rems(1);
  marker_box.style().text.white_space = dore::WhiteSpace::Nowrap;
  row = std::move(row).child(std::move(marker_box)).extend_children(std::move(children));
  children.clear();
  return dore::into_any_element(std::move(row));
}

dore::Div List::into_div() && {
  dore::Div list = dore::div().flex_col();
  list.style().align_items = dore::AlignItems::FlexStart;
  list.style().refine(style);
  std::uint64_t first = start.value_or(0);
  for (std::size_t i = 0; i < children.size(); ++i) {
    ListItem item;
    item.style.size.width = dore::Length::fraction_of(1.0f);
    item.children.push_back(std::move(children[i]));
    // With start 3 the items count 3, 4, 5; bulleted items get a number too, which marker_text
    // ignores.
    item.number = first + i;
    item.depth = depth;
    item.marker = marker;
    list = std::move(list).child(std::move(item));
  }
  children.clear();
  return list;
}

}  // namespace headless::typography
