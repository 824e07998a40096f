// The settings' selects of the colour mode ("Light", "Dark", "System") and of the styled set
// ("Brennet", "Velmor UI"): each returns the popup content of one opening, its rows in that order
// with the current value selected, the soft highlight and the Primary role. Each row carries its
// value: choosing it applies that value and redraws every window.
//
//   select_popover_root()
//       .trigger(SelectTrigger::create().child(name(mode)))
//       .content([=](Window&, App& app) { return std::optional(theme_mode_select(state, app)); },
//                &select_view);
#pragma once

#include <functional>
#include <memory>

#include "dore/app/context.h"
#include "theme/theme/theme_enums.h"
#include "vantrel-ui/components/select/select_content.h"
#include "vantrel-ui/theme_mode_state/theme_mode_state.h"

namespace vantrel_ui {

// Choosing a mode stores it in the state (which notifies its observers, who save it) and applies
// it to the Theme.
dore::Entity<select::SelectContent> theme_mode_select(const dore::Entity<ThemeModeState>& state, dore::App& app);

// Runs after the Theme took the chosen set, with it; the caller stores it as `theme_variant`.
using ThemeVariantChanged = std::function<void(theme::ThemeVariant variant, dore::App& app)>;

// Choosing a set puts it into the Theme and hands it to `on_change`.
dore::Entity<select::SelectContent> theme_select(std::shared_ptr<const ThemeVariantChanged> on_change, dore::App& app);

}  // namespace vantrel_ui
