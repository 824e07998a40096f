// The window's one toaster is the UI kit's: every toast the chat engine adds to the window state's
// toast list is shown there as the kit's notice (its text and the X close icon, drawn by the
// styled set in force), and closing it there takes it off the list. The toaster stands below the
// title bar, so a toast never covers a window control.
#pragma once

#include "dore/app/app.h"
#include "vantrel-ui/components/toaster/toast.h"
#include "vantrel-ui/toast/toast.h"

namespace vantrel_ai_chat::ai_chat_window {

// The toaster of a chat window, its toasts at the top right under the title bar.
dore::Entity<vantrel_ui::toaster::AppToaster> window_toaster(dore::App& app);

// Shows the list's toasts in `toaster` for as long as the subscription is kept.
dore::Subscription show_listed_toasts(const dore::Entity<vantrel_ui::Toaster>& list,
                                      dore::WeakEntity<vantrel_ui::toaster::AppToaster> toaster, dore::App& app);

}  // namespace vantrel_ai_chat::ai_chat_window
