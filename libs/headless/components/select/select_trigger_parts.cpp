/*
 * Rebuilds the inside of a select trigger: put_trigger_children takes the button's children out,
 * wraps them in the label area, and puts that area and the chevron back as the only two children.
 * The growing area takes the free width while the chevron keeps its size.
 */
#include "headless/components/select/select_trigger_parts.h"

#include <utility>

namespace headless::select {

dore::StyleRefinement select_label_style() {
  dore::StyleRefinement style;
  style.flex_grow = 1.0f;
  style.overflow.x = dore::Overflow::Hidden;
  style.overflow.y = dore::Overflow::Hidden;
  style.text.white_space = dore::WhiteSpace::Nowrap;
  style.text.text_overflow = dore::TextOverflow::truncate(dore::SharedString::from_static("…"));
  return style;
}

dore::Div select_label_area(std::vector<dore::AnyElement> value, const std::optional<dore::SharedString>& placeholder) {
  dore::Div area = dore::div();
  area.style().refine(select_label_style());
  if (value.empty()) {
    // With neither a value nor a placeholder the area stays empty but still grows, which keeps the
    // chevron at the right end.
    if (placeholder) area = std::move(area).child(*placeholder);
    return area;
  }
  for (dore::AnyElement& element : value) area = std::move(area).child(std::move(element));
  return area;
}

void put_trigger_children(button::Button& record, const std::optional<dore::SharedString>& placeholder,
                          dore::Svg chevron, dore::Pixels chevron_side) {
  chevron.style().size = {dore::Length::pixels(chevron_side.value), dore::Length::pixels(chevron_side.value)};
  chevron.style().flex_shrink = 0.0f;
  std::vector<dore::AnyElement> value = std::move(record.children);
  // clear() gives the moved-from vector a known, empty state before the two new children go in.
  record.children.clear();
  record.children.push_back(dore::into_any_element(select_label_area(std::move(value), placeholder)));
  record.children.push_back(dore::into_any_element(std::move(chevron)));
}

}  // namespace headless::select
