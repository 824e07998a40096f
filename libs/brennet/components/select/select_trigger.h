// The Brennet select trigger: a button of the Brennet look (the same size, fill, frame and focus
// ring as a Brennet button of its settings) holding the chosen value, or the placeholder, on one
// line cut with "…", and the ChevronDown icon at its right end. It has no hover, press or
// selected colours of its own: under the pointer only the cursor changes.
#pragma once

#include <optional>
#include <string_view>

#include "dore/app/context.h"
#include "headless/components/button/button.h"
#include "headless/components/xhelper/record_component.h"
#include "theme/theme/theme.h"

namespace brennet::select {

// The record with its base and focus layers appended and the label area and chevron as its
// children.
headless::button::Button trigger_record(headless::button::Button record,
                                        const std::optional<dore::SharedString>& placeholder,
                                        const theme::Theme& theme);

class SelectTrigger : public headless::RecordComponent<SelectTrigger, headless::button::Button> {
 public:
  static constexpr std::string_view kTypeName =
      "brennet::components::select::select_trigger::select_trigger::SelectTrigger";
  using RecordComponent::RecordComponent;

  // Shown when the trigger has no children.
  SelectTrigger placeholder(dore::SharedString text) && {
    placeholder_ = std::move(text);
    return std::move(*this);
  }

  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  std::optional<dore::SharedString> placeholder_;
};

}  // namespace brennet::select
