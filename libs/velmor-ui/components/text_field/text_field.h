// The Velmor UI text field: the unstyled single-line field with the Velmor UI input layers
// (input_style.h), built anew every frame; editing and focus are the unstyled field's.
#pragma once

#include <string_view>

#include "headless/components/xhelper/record_component.h"
#include "headless/text_field/text_field.h"

namespace velmor_ui::text_field {

class TextField : public headless::RecordComponent<TextField, headless::text_field::TextField> {
 public:
  static constexpr std::string_view kTypeName = "velmor_ui::components::text_field::text_field::TextField";
  using RecordComponent::RecordComponent;

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

}  // namespace velmor_ui::text_field
