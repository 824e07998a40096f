/*
 * Builds two buttons that differ only in look. Both pass through closing, which attaches the click
 * handler that asks the popup to dismiss itself.
 */
#include "vantrel-ui/components/popover/close_buttons.h"

#include <utility>

namespace vantrel_ui::popover {

namespace {

button::Button closing(button::Button button, headless::popover::SharedPopoverContentState content) {
  return std::move(button).on_click(
      [content = std::move(content)](const dore::ClickEvent&, dore::Window&, dore::App& app) {
        // With an empty handle the click does nothing, as there is no popup to address.
        if (content) headless::popover::request_dismiss(*content, app);
      });
}

}  // namespace

// The location is handed on to create so that the button carries its caller's place in the source
// and not a line of this function.
button::Button x_button(headless::popover::SharedPopoverContentState content, vara::SourceLocation at) {
  return closing(
      button::Button::create(at).variant(button::ButtonVariant::Ghost).tabler_icon(tabler_icons::TablerIcon::X),
      std::move(content));
}

button::Button cancel_button(headless::popover::SharedPopoverContentState content, vara::SourceLocation at) {
  return closing(button::Button::create(at)
                     .variant(button::ButtonVariant::Soft)
                     .color_variant(theme::ColorVariant::Muted)
                     .label(dore::SharedString::from_static("Cancel")),
                 std::move(content));
}

}  // namespace vantrel_ui::popover
