/*
 * Dresses the caller's children as a ScrollElement inside a clipping box, moving the fields into
 * it, so an area is rendered once.
 */
#include "headless/components/scroll_area/scroll_area.h"

namespace headless::scroll_area {

dore::AnyElement ScrollArea::render(dore::Window&, dore::App&) {
  dore::Div outer = refine_with(std::move(base), style);
  dore::StyleRefinement& own = outer.style();
  // Set after the caller's styles are merged, so that these values win.
  own.size.width = dore::Length::fraction_of(1.0f);
  own.size.height = dore::Length::fraction_of(1.0f);
  own.overflow = {dore::Overflow::Hidden, dore::Overflow::Hidden};
  // The content needs an id, because ScrollElement panics during layout without one.
  dore::Div content = dore::div().id("ScrollContent").extend_children(std::move(children));
  children.clear();
  scroll::ScrollElement element(std::move(content), scroll_axis);
  element.vertical_scrollbar_inset = std::move(vertical_scrollbar_inset);
  element.horizontal_scrollbar_inset = std::move(horizontal_scrollbar_inset);
  element.content_fills_by_size = content_fills_by_size;
  element.scroll_handle = std::move(scroll_handle);
  return dore::into_any_element(std::move(outer).child(std::move(element)));
}

}  // namespace headless::scroll_area
