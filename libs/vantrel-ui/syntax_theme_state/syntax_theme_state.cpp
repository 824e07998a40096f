/*
 * Replaces the code theme kept for the given mode, whichever mode is current, and notifies
 * observers even if the same theme is chosen again.
 */
#include "vantrel-ui/syntax_theme_state/syntax_theme_state.h"

namespace vantrel_ui {

void set_syntax_theme(dore::App& app, const dore::Entity<SyntaxThemeState>& state, theme::ThemeMode mode,
                      syntax::SyntaxTheme chosen) {
  app.update(state, [&](SyntaxThemeState& s, dore::Context<SyntaxThemeState>& cx) {
    (mode == theme::ThemeMode::Dark ? s.dark_theme : s.light_theme) = std::move(chosen);
    cx.notify();
  });
}

}  // namespace vantrel_ui
