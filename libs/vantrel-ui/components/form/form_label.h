// The label style of a form field in the styled set the Theme names when it is called.
#pragma once

#include "dore/style/style.h"
#include "theme/theme/theme.h"

namespace vantrel_ui::form {

// Brennet: its own form label style. Velmor UI: the refinement with the theme's medium weight,
// text size 3 (16 / 24 at scale 1) and step 12 of the active colour theme's muted scale.
dore::StyleRefinement form_label_style(dore::StyleRefinement style, const theme::Theme& theme);

}  // namespace vantrel_ui::form
