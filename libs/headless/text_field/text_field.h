// TextField: the single-line text input used by the styled sets and the application's forms. It
// adds to the text input only a paste that turns line feeds into spaces.
#pragma once

#include <string_view>
#include <utility>

#include "headless/text_input/xcomponents/input_component.h"

namespace headless::text_field {

class TextField : public text_input::InputComponent<TextField> {
 public:
  static constexpr std::string_view kTypeName = "headless::components::text_field::text_field::TextField";

  explicit TextField(text_input::TextInput input) : input_(std::move(input)) {}
  // A field whose element id is the caller's source location.
  static TextField make(vara::SourceLocation at = vara::SourceLocation::current()) {
    return TextField(text_input::TextInput::make(at));
  }

  text_input::TextInput& input() { return input_; }
  text_input::DivRefiner refiner(dore::WeakEntity<text_input::TextInputRenderer> renderer) const;

 private:
  text_input::TextInput input_;
};

}  // namespace headless::text_field
