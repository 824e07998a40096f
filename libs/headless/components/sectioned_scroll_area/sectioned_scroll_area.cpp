/*
 * Builds the page as a relatively positioned flex column, writing its layout over whatever the
 * base's style held for those fields.
 */
#include "headless/components/sectioned_scroll_area/sectioned_scroll_area.h"

namespace headless::sectioned_scroll_area {

// Moves the members out, so a page can be rendered only once.
dore::AnyElement SectionedScrollArea::render(dore::Window&, dore::App&) {
  dore::Div outer = std::move(base);
  dore::StyleRefinement& style = outer.style();
  style.display = dore::Display::Flex;
  style.flex_direction = dore::FlexDirection::Column;
  style.position = dore::Position::Relative;
  style.size.height = dore::Length::fraction_of(1.0f);
  if (header) {
    dore::Div box;
    box.style().size.width = dore::Length::fraction_of(1.0f);
    outer = std::move(outer).child(std::move(box).child(std::move(*header)));
    // A moved-from optional still counts as holding a value, so it is emptied explicitly.
    header.reset();
  }
  outer = std::move(outer).extend_children(std::move(children));
  children.clear();
  return dore::into_any_element(std::move(outer).child(std::move(scroll_area)));
}

}  // namespace headless::sectioned_scroll_area
