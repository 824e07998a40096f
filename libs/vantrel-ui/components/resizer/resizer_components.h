// The UI kit's look of the resizer's handle lines: the theme's border colour, read at every frame,
// so a divider follows the mode and the styled set in place of the unstyled opaque black.
#pragma once

#include "dore/app/app.h"
#include "headless/components/resizer/resizer.h"

namespace vantrel_ui::resizer {

// The kit's handle style.
headless::resizer::HandleStyle handle_style();

// Replaces the component library's resizer hooks (the global must exist: the library's start-up
// inserts it) and notifies the global's observers.
void install_resizer_components(dore::App& app);

}  // namespace vantrel_ui::resizer
