// The keyboard commands of a menu's content, registered as "menu::<Name>": moving the focused
// row and closing the menu. "up", "down" and "escape" are bound to them in the context
// "MenuContent"; SelectFirst and SelectLast have no key.
#pragma once

#include <vector>

#include "dore/action/action.h"
#include "dore/keymap/key_binding.h"

namespace headless::menu {

DORE_ACTION(menu, SelectFirst);
DORE_ACTION(menu, SelectLast);
DORE_ACTION(menu, SelectNext);
DORE_ACTION(menu, SelectPrevious);
DORE_ACTION(menu, Cancel);

// "up", "down" and "escape" in "MenuContent".
std::vector<dore::KeyBinding> menu_key_bindings();

}  // namespace headless::menu
