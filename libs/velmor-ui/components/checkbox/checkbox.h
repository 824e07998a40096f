// The Velmor UI checkbox: fills the box style, the checked style and the check mark of an
// unstyled checkbox record from the Theme's active colour theme, and lays the unstyled checkbox
// out in its place. It keeps no state: the checked state, clicks and focus are the unstyled
// checkbox's, and every frame builds the styles anew. Classic and Surface look the same here.
#pragma once

#include <string_view>

#include "dore/svg/svg_element.h"
#include "headless/components/checkbox/checkbox.h"
#include "headless/components/xhelper/record_component.h"
#include "theme/theme/theme.h"

namespace velmor_ui::checkbox {

using headless::checkbox::CheckboxSettings;
using headless::checkbox::CheckboxVariant;

// The box at rest: size, corners, fill and ring.
dore::StyleRefinement checkbox_box_style(const CheckboxSettings& settings, bool disabled, const theme::Theme& theme);
// The box while checked, over the box style; the same enabled or disabled.
dore::StyleRefinement checkbox_indicator_style(const CheckboxSettings& settings, const theme::Theme& theme);
// The colour of the check mark.
dore::Hsla checkbox_mark_colour(const CheckboxSettings& settings, const theme::Theme& theme);
// The check mark: the check icon in the box's shape and the mark's colour.
dore::Svg checkbox_check_mark(const CheckboxSettings& settings, const theme::Theme& theme);

// The record with its box and checked styles appended and the check mark as its checked indicator.
headless::checkbox::Checkbox render(headless::checkbox::Checkbox record, const theme::Theme& theme);

class Checkbox : public headless::RecordComponent<Checkbox, headless::checkbox::Checkbox> {
 public:
  static constexpr std::string_view kTypeName = "velmor_ui::components::checkbox::checkbox::Checkbox";
  using RecordComponent::RecordComponent;

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

}  // namespace velmor_ui::checkbox
