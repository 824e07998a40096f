// The application actions: "action::CloseWindow" closes the active window, "action::Quit" quits,
// "action::About" shows the release information in a prompt on the active window. Each does
// nothing without an active window; a stale window handle logs "window is released".
#pragma once

#include "dore/action/action.h"
#include "dore/app/app.h"

namespace xapp {
namespace action {

DORE_ACTION(action, CloseWindow);
DORE_ACTION(action, Quit);
DORE_ACTION(action, About);

}  // namespace action

void close_window(dore::App& app);
void quit(dore::App& app);
void about(dore::App& app);

}  // namespace xapp
