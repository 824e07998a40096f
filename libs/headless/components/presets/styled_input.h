// What the styled text fields and text areas share: the element that takes the unstyled field's
// or area's record at layout, puts its set's input layers on the record's input and lays the
// record out in its place, built anew every frame; editing and focus are the unstyled input's.
// `Set` provides `static constexpr std::string_view kTextFieldName` and `kTextAreaName` (the
// elements' type names) and `static void style(text_input::TextInput&, const theme::Theme&)`.
#pragma once

#include <string_view>
#include <utility>

#include "headless/components/xhelper/record_component.h"
#include "headless/text_area/text_area.h"
#include "headless/text_field/text_field.h"
#include "theme/theme/theme.h"

namespace headless::presets {

template <typename Self, typename Record, typename Set>
class StyledInput : public RecordComponent<Self, Record> {
 public:
  using RecordComponent<Self, Record>::RecordComponent;

  dore::AnyElement render(dore::Window&, dore::App& app) {
    Record record = this->take_record();
    Set::style(record.input(), theme::Theme::global(app));
    return dore::into_any_element(std::move(record));
  }
};

template <typename Set>
class StyledTextField : public StyledInput<StyledTextField<Set>, text_field::TextField, Set> {
 public:
  static constexpr std::string_view kTypeName = Set::kTextFieldName;
  using StyledInput<StyledTextField<Set>, text_field::TextField, Set>::StyledInput;
};

template <typename Set>
class StyledTextArea : public StyledInput<StyledTextArea<Set>, text_area::TextArea, Set> {
 public:
  static constexpr std::string_view kTypeName = Set::kTextAreaName;
  using StyledInput<StyledTextArea<Set>, text_area::TextArea, Set>::StyledInput;
};

}  // namespace headless::presets
