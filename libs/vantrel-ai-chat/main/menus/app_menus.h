// The application's three menus: "Vantrel AI Chat" (About, Services, Quit), "File" (Close
// Window) and the empty "Window". They are handed to the platform, which keeps them; X11 has no
// menu bar to show them in, so their commands are also bound to keys (app_key_bindings.h).
#pragma once

#include <vector>

#include "dore/platform/menu.h"

namespace vantrel_ai_chat::menus {

std::vector<dore::Menu> app_menus();

}  // namespace vantrel_ai_chat::menus
