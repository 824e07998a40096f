// The kit's tooltip style, which start-up puts into the Theme: every tooltip is the unstyled
// tooltip element coloured by the styled set in force when it is drawn. Velmor UI: step 12 of the
// colour theme's muted scale behind step 1 of it, corners of 0.25 rem; Brennet: gray step 12 behind
// gray step 1, corners of the theme's own radius.
//
//   settings.tooltip_style = vantrel_ui::tooltip_style();
#pragma once

#include "dore/div/div.h"
#include "theme/theme/theme.h"

namespace vantrel_ui {

// The style of one tooltip's content `Div` under `theme`.
dore::Div style_tooltip(dore::Div content, const theme::Theme& theme);

// `style_tooltip` as the Theme's shared callback.
theme::TooltipStyle tooltip_style();

}  // namespace vantrel_ui
