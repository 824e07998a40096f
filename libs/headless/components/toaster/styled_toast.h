// What the styled toasts share: each frame a styled set puts its container layer into the toast
// (replacing the one of the frame before) and makes the close button the toast shows, when it
// shows one, a Ghost button of the set's look holding the close icon. A toast without a close
// icon still gets the button, with no child.
#pragma once

#include <memory>

#include "dore/style/style.h"
#include "headless/components/button/button.h"
#include "headless/components/toaster/toast.h"
#include "theme/theme/theme.h"

namespace headless::toaster {

// A styled set's button look: the record with its style lists filled.
using ButtonStyler = button::Button (*)(button::Button record, const theme::Theme& theme);

// The close button's record before the set styles it: Ghost, size 1, Muted, the icon its child.
button::Button close_button_record(const std::shared_ptr<const ToastState::Icon>& close_icon);

// Puts `container` into the toast's refinements and a close button styled by `styler`.
void style_toast(ToastState& state, dore::StyleRefinement container,
                 const std::shared_ptr<const ToastState::Icon>& close_icon, ButtonStyler styler,
                 const theme::Theme& theme);

}  // namespace headless::toaster
