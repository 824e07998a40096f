// The Brennet text area: the unstyled multi-line area, whose rows wrap at its width, with the
// Brennet input layers (input_style.h), built anew every frame; editing and focus are the
// unstyled area's.
#pragma once

#include <string_view>

#include "headless/components/xhelper/record_component.h"
#include "headless/text_area/text_area.h"

namespace brennet::text_area {

class TextArea : public headless::RecordComponent<TextArea, headless::text_area::TextArea> {
 public:
  static constexpr std::string_view kTypeName = "brennet::components::text_area::text_area::TextArea";
  using RecordComponent::RecordComponent;

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

}  // namespace brennet::text_area
