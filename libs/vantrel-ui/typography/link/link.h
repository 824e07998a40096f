// The application's link text: the text colour and underline of a link in the styled set the
// Theme names when `link` is called (the caller merges it into its link's text style). Every
// other text property stays unset.
#pragma once

#include <optional>

#include "dore/text_style/text_style.h"
#include "theme/theme/theme.h"

namespace vantrel_ui::typography {

// Unset means Primary. Velmor UI: step 11 of the role's alpha scale in the active colour theme,
// with a 1 px underline of the muted alpha step 6 laid over the role's alpha step 5; Brennet:
// its own link style of the role.
dore::TextStyleRefinement link(const theme::Theme& theme, std::optional<theme::ColorVariant> variant = std::nullopt);

}  // namespace vantrel_ui::typography
