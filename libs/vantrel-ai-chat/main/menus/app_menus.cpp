/*
 * Builds the menu tree anew on each call, tying item labels to actions; Quit and Close Window use
 * the same actions as the bindings in menu_command_bindings.
 */
#include "vantrel-ai-chat/main/menus/app_menus.h"

#include "xapp/xaction/xaction.h"

namespace vantrel_ai_chat::menus {

std::vector<dore::Menu> app_menus() {
  using dore::MenuItem;
  return {
      {"Vantrel AI Chat",
       {MenuItem::action_item("About Vantrel AI Chat…", xapp::action::About{}), MenuItem::separator(),
        MenuItem::system_menu("Services"), MenuItem::separator(), MenuItem::action_item("Quit", xapp::action::Quit{})}},
      {"File", {MenuItem::action_item("Close Window", xapp::action::CloseWindow{})}},
      {"Window", {}},
  };
}

}  // namespace vantrel_ai_chat::menus
