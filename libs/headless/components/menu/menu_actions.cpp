/*
 * Builds the menu's default key bindings, limited to one key context so that the keys act only
 * where it is active.
 */
#include "headless/components/menu/menu_actions.h"

namespace headless::menu {

std::vector<dore::KeyBinding> menu_key_bindings() {
  constexpr std::string_view kContext = "MenuContent";
  return {
      dore::KeyBinding::make("up", SelectPrevious{}, kContext),
      dore::KeyBinding::make("down", SelectNext{}, kContext),
      dore::KeyBinding::make("escape", Cancel{}, kContext),
  };
}

}  // namespace headless::menu
