// The application's confirmation dialogs: the unstyled dialog content, drawn in both styled sets
// by the Brennet dialog panel (Velmor UI has none of its own); what differs between the sets is
// the look of the rows inside, which `dialog_section` and `dialog_top_section` decide from the
// Theme when the caller renders them. The shared state and popover state outlive a switch, so an
// open dialog keeps its text and callbacks.
//
//   auto state = dialog_content_state();                 // 400 px wide
//   dialog_popover_root()
//       .trigger(button)
//       .content([=](Window&, App& app) { return std::optional(create_dialog_content(state, app)); },
//                &dialog_view);
#pragma once

#include <memory>

#include "dore/div/div.h"
#include "dore/element/any_view.h"
#include "headless/components/dialog/dialog_content.h"
#include "headless/components/popover/popover_root.h"
#include "theme/theme/theme.h"
#include "vantrel-ui/components/button/button.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ui::dialog {

using DialogContent = headless::dialog::DialogContent;
using DialogContentState = headless::dialog::DialogContentState;
using DialogPopoverRoot = headless::popover::PopoverRoot<DialogContent>;

// The unstyled defaults: no body, size 2.
std::shared_ptr<DialogContentState> dialog_content_state();
dore::Entity<DialogContent> create_dialog_content(std::shared_ptr<DialogContentState> state, dore::App& app);

// The render function of a content's view (the Brennet panel in both sets).
dore::AnyElement dialog_content(const dore::AnyEntity& entity, dore::Window& window, dore::App& app);
dore::AnyView dialog_view(const dore::Entity<DialogContent>& entity);

// The root of a dialog, centred in the window; its id is the caller's location.
DialogPopoverRoot dialog_popover_root(vara::SourceLocation at = vara::SourceLocation::current());

// A body row: space 4 below, text size 2 (14 / 20), gray 12 (Brennet) or the colour theme's
// muted 12 (Velmor UI). Everything else stays as the caller set it.
dore::Div dialog_section(dore::Div row, const theme::Theme& theme);
// The title row: space 3 below, text size 5 (20 / 28), bold, gray 12 or muted 12.
dore::Div dialog_top_section(dore::Div row, const theme::Theme& theme);

// The body of a confirmation dialog, top to bottom: the title row, the question as a body row, and
// a row at the right end holding "Cancel" (which closes the dialog of `popover`) and `confirm`.
dore::AnyElement confirmation_body(dore::SharedString title, dore::SharedString question, button::Button confirm,
                                   headless::popover::SharedPopoverContentState popover, const theme::Theme& theme);

}  // namespace vantrel_ui::dialog
