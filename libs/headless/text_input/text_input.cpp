#include "headless/text_input/text_input.h"

namespace headless::text_input {

TextInput TextInput::make(vara::SourceLocation at) { return with_id(dore::ElementId::code_location(at)); }

TextInput TextInput::with_id(dore::ElementId id) {
  TextInput settings;
  settings.div = dore::div().element_id(std::move(id));
  return settings;
}

}  // namespace headless::text_input
