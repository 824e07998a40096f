// The settings' code-theme selects, one for the light slot and one for the dark: the trigger
// shows the slot's theme (a Soft, Primary select trigger), the popup lists every offered theme
// by name, light and dark ones alike, with the slot's theme selected. Choosing a row stores that
// theme (the first of its name) in the slot, notifies the state, which the application state
// saves, and redraws every window; a name no longer offered changes nothing.
#pragma once

#include "dore/app/context.h"
#include "theme/theme/theme_enums.h"
#include "vantrel-ui/components/select/select_content.h"
#include "vantrel-ui/syntax_theme_state/syntax_theme_state.h"

namespace vantrel_ui {

// The select of the `slot` theme (Light or Dark), its root named "SyntaxThemeSelect-Light" or
// "SyntaxThemeSelect-Dark".
select::SelectPopoverRoot syntax_theme_select_root(theme::ThemeMode slot, const dore::Entity<SyntaxThemeState>& state,
                                                   dore::App& app);

// The popup content of one opening.
dore::Entity<select::SelectContent> syntax_theme_select(theme::ThemeMode slot,
                                                        const dore::Entity<SyntaxThemeState>& state, dore::App& app);

// What choosing the row of `name` does.
void choose_syntax_theme(theme::ThemeMode slot, const dore::SharedString& name,
                         const dore::Entity<SyntaxThemeState>& state, dore::App& app);

}  // namespace vantrel_ui
