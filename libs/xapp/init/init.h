// The start-up of the xapp library: installs the AppRelease global and the listeners of the three
// application actions.
#pragma once

#include "dore/app/app.h"

namespace xapp {

void init(dore::App& app);

}  // namespace xapp
