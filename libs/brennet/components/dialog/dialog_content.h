// The Brennet dialog panel: the render function of a dialog content's view. Each time the view
// renders it gives the panel its padding, corners, fill and shadow for the dialog's size from
// the Theme, keeps 16 px (scaled) at the window's sides, and renders the unstyled content.
//
//   OpenedContent{dialog_view(entity), state}   // in place of AnyView::from(entity)
#pragma once

#include <cstdint>

#include "dore/element/any_view.h"
#include "dore/style/style.h"
#include "headless/components/dialog/dialog_content.h"
#include "theme/theme/theme.h"

namespace brennet::dialog {

// The panel of a dialog of `size` (0 to 3).
dore::StyleRefinement dialog_panel_style(std::uint8_t size, const theme::Theme& theme);

// The render function: `entity` must be a DialogContent (anything else stops the program).
dore::AnyElement dialog_content(const dore::AnyEntity& entity, dore::Window& window, dore::App& app);
// The content's view drawn through dialog_content.
dore::AnyView dialog_view(const dore::Entity<headless::dialog::DialogContent>& entity);

}  // namespace brennet::dialog
