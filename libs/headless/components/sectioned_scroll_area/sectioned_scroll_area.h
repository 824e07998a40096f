// SectionedScrollArea: the page layout of the settings pages: a full-height column with an
// optional full-width header, further fixed children, and a ScrollArea last.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "headless/components/scroll_area/scroll_area.h"

namespace headless::sectioned_scroll_area {

class SectionedScrollArea : public Component<SectionedScrollArea> {
 public:
  static constexpr std::string_view kTypeName =
      "headless::components::sectioned_scroll_area::sectioned_scroll_area::SectionedScrollArea";

  explicit SectionedScrollArea(vara::SourceLocation at = vara::SourceLocation::current())
      : base(dore::div().element_id(dore::ElementId::code_location(at))), scroll_area(at) {}

  // Replaces the leading element, shown before everything else in a full-width row of its own;
  // none clears one set earlier.
  SectionedScrollArea&& leading_element(std::optional<dore::Div> div) && {
    header.reset();
    if (div) header = dore::into_any_element(std::move(*div));
    return std::move(*this);
  }

  dore::Div base;
  std::optional<dore::AnyElement> header;
  std::vector<dore::AnyElement> children;
  scroll_area::ScrollArea scroll_area;

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

}  // namespace headless::sectioned_scroll_area
