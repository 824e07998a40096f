// SelectTrigger: what the application's selects show closed: the caller's children (the current
// choice) inside the trigger frame of the styled set the Theme names at layout (Velmor UI for its
// variant, Brennet for any other), with a chevron; the placeholder while it has no children.
//
//   select_popover_root().trigger(SelectTrigger::create().child(name)).content(...)
#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "dore/app/context.h"
#include "headless/components/button/button.h"
#include "headless/components/xhelper/record_component.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ui::select {

class SelectTrigger : public headless::RecordComponent<SelectTrigger, headless::button::Button> {
 public:
  static constexpr std::string_view kTypeName = "vantrel_ui::components::select::select_trigger::SelectTrigger";
  using RecordComponent::RecordComponent;

  // A trigger whose id is the caller's source location, with the button defaults.
  static SelectTrigger create(vara::SourceLocation at = vara::SourceLocation::current()) {
    return SelectTrigger(headless::button::Button(dore::ElementId::code_location(at)));
  }
  // A trigger with its own id (selects built by one line for several values).
  static SelectTrigger with_id(dore::ElementId id) { return SelectTrigger(headless::button::Button(std::move(id))); }

  SelectTrigger placeholder(dore::SharedString text) && {
    placeholder_ = std::move(text);
    return std::move(*this);
  }
  headless::button::ButtonSettings& settings() { return record().settings; }
  // The trigger's own element (style, tooltip, listeners).
  dore::Div& inner() { return record().inner(); }

  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  std::optional<dore::SharedString> placeholder_;
};

}  // namespace vantrel_ui::select
