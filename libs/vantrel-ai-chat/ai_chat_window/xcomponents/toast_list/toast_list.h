// The window's toasts, newest last, in a column at the top right corner above everything else,
// until the UI kit's styled toast is in: each shows its text and, when it has no time-out, a
// "Close" button that dismisses it.
#pragma once

#include "dore/element/any_element.h"
#include "dore/window/window.h"
#include "vantrel-ui/toast/toast.h"

namespace vantrel_ai_chat::ai_chat_window {

dore::AnyElement toast_list(const dore::Entity<vantrel_ui::Toaster>& toaster, dore::Window& window, dore::App& app);

}  // namespace vantrel_ai_chat::ai_chat_window
