// The Velmor UI select trigger: a button of the Velmor UI look (the same size, fill, ring and
// focus ring as a Velmor UI button of its settings) holding the chosen value, or the
// placeholder, on one line cut with "…", and the ChevronDown icon at its right end. Its fill
// stays the same under the pointer and while pressed.
#pragma once

#include <optional>
#include <string_view>

#include "dore/app/context.h"
#include "headless/components/button/button.h"
#include "headless/components/xhelper/record_component.h"
#include "theme/theme/theme.h"

namespace velmor_ui::select {

// The record with its base layer (then `extra`, which wins over it) and its focus layer
// appended and the label area and chevron as its children.
headless::button::Button trigger_record(headless::button::Button record,
                                        const std::optional<dore::SharedString>& placeholder, const theme::Theme& theme,
                                        const std::optional<dore::StyleRefinement>& extra = {});

class SelectTrigger : public headless::RecordComponent<SelectTrigger, headless::button::Button> {
 public:
  static constexpr std::string_view kTypeName =
      "velmor_ui::components::select::select_trigger::select_trigger::SelectTrigger";
  using RecordComponent::RecordComponent;

  // Shown when the trigger has no children.
  SelectTrigger placeholder(dore::SharedString text) && {
    placeholder_ = std::move(text);
    return std::move(*this);
  }

  // Refines the trigger's base look (a width, an alignment) after the button's own.
  SelectTrigger refine(dore::StyleRefinement extra) && {
    extra_ = std::move(extra);
    return std::move(*this);
  }

  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  std::optional<dore::SharedString> placeholder_;
  std::optional<dore::StyleRefinement> extra_;
};

}  // namespace velmor_ui::select
