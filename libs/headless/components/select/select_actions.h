// The keyboard commands of a select's content, registered as "select::<Name>": moving the
// focused row and closing the list. "up", "down" and "escape" are bound to them in the context
// "SelectContent"; SelectFirst and SelectLast have no key.
#pragma once

#include <vector>

#include "dore/action/action.h"
#include "dore/keymap/key_binding.h"

namespace headless::select {

DORE_ACTION(select, SelectFirst);
DORE_ACTION(select, SelectLast);
DORE_ACTION(select, SelectNext);
DORE_ACTION(select, SelectPrevious);
DORE_ACTION(select, Cancel);

// "up", "down" and "escape" in "SelectContent".
std::vector<dore::KeyBinding> select_key_bindings();

}  // namespace headless::select
