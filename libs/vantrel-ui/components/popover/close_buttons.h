// The buttons that close the popup they sit in: the x button of a popup's title row (a Ghost
// button with the X icon) and the "Cancel" button of dialog and drawer actions (a Soft button).
// Each asks the popup of `content` to close, as its backdrop does.
#pragma once

#include "headless/components/popover/popover_content.h"
#include "vantrel-ui/components/button/button.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ui::popover {

button::Button x_button(headless::popover::SharedPopoverContentState content,
                        vara::SourceLocation at = vara::SourceLocation::current());
button::Button cancel_button(headless::popover::SharedPopoverContentState content,
                             vara::SourceLocation at = vara::SourceLocation::current());

}  // namespace vantrel_ui::popover
