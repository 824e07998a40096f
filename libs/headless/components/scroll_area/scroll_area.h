// ScrollArea: a box that clips its overflow and scrolls its children through one ScrollElement,
// with a vertical scrollbar, a horizontal one or both laid over them. Whatever width, height or
// overflow the caller gives it, it fills its parent and hides what overflows.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "dore/div/div.h"
#include "headless/components/scroll/scroll.h"
#include "headless/components/xhelper/component.h"
#include "headless/components/xhelper/style_list.h"
#include "vara/source_location/source_location.h"

namespace headless::scroll_area {

using scroll::ScrollAxis;

class ScrollArea : public Component<ScrollArea> {
 public:
  static constexpr std::string_view kTypeName = "headless::components::scroll_area::scroll_area::ScrollArea";

  explicit ScrollArea(vara::SourceLocation at = vara::SourceLocation::current())
      : base(dore::div().element_id(dore::ElementId::code_location(at))) {}

  template <typename E>
  ScrollArea child(E element) && {
    children.push_back(dore::into_any_element(std::move(element)));
    return std::move(*this);
  }
  ScrollArea&& axis(ScrollAxis value) && {
    scroll_axis = value;
    return std::move(*this);
  }
  ScrollArea&& handle(dore::ScrollHandle value) && {
    scroll_handle = std::move(value);
    return std::move(*this);
  }

  dore::Div base;
  StyleList style;
  std::optional<scrollbar::TrackInset> vertical_scrollbar_inset;
  std::optional<scrollbar::TrackInset> horizontal_scrollbar_inset;
  std::optional<dore::ScrollHandle> scroll_handle;
  std::vector<dore::AnyElement> children;
  ScrollAxis scroll_axis = ScrollAxis::Vertical;
  std::optional<bool> content_fills_by_size;

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

}  // namespace headless::scroll_area
