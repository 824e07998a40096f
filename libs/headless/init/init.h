// The start-up work of the unstyled components, run once by the application's initialisation
// after the async runtime and before the application's own bindings: the key bindings of the
// text inputs ("TextInput"), the rich texts ("RichText"), the selects ("SelectContent") and the
// menus ("MenuContent"), in that order, the global that styles popover backdrops and the one that
// styles resizer handle lines. Logs "headless is initialized".
#pragma once

#include "dore/app/app.h"

namespace headless {

void init(dore::App& app);

}  // namespace headless
