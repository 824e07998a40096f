/*
 * Connects the application actions to the functions that carry them out.
 */
#include "xapp/init/init.h"

#include "xapp/app_release/app_release.h"
#include "xapp/xaction/xaction.h"
#include "xlog/log/log.h"

namespace xapp {

void init(dore::App& app) {
  // about() reads this global, so it has to be in place before an About action arrives.
  app.insert_global(app_release());
  // Detached because the listeners have to outlast this call.
  app.on_action<action::Quit>([](const action::Quit&, dore::App& a) { quit(a); }).detach();
  app.on_action<action::About>([](const action::About&, dore::App& a) { about(a); }).detach();
  app.on_action<action::CloseWindow>([](const action::CloseWindow&, dore::App& a) { close_window(a); }).detach();
  XLOG_DEBUG("xapp::init", "app release is initialized");
}

}  // namespace xapp
