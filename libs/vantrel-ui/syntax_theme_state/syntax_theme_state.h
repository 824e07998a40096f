// SyntaxThemeState: the light and the dark code theme in use, the built-in code themes to choose
// from, the names of the two default themes, and the mode that picks between light and dark.
#pragma once

#include <array>
#include <vector>

#include "dore/app/app.h"
#include "syntax/syntax_theme/syntax_theme.h"
#include "theme/theme/theme_enums.h"

namespace vantrel_ui {

struct SyntaxThemeState {
  syntax::SyntaxTheme light_theme;
  syntax::SyntaxTheme dark_theme;
  std::vector<syntax::SyntaxTheme> themes;
  std::array<dore::SharedString, 2> default_theme_names;  // light, dark
  theme::ThemeMode mode = theme::ThemeMode::Light;

  const syntax::SyntaxTheme& current() const { return mode == theme::ThemeMode::Dark ? dark_theme : light_theme; }
};

// The code-theme select: replaces the theme of one mode and notifies.
void set_syntax_theme(dore::App& app, const dore::Entity<SyntaxThemeState>& state, theme::ThemeMode mode,
                      syntax::SyntaxTheme chosen);

}  // namespace vantrel_ui
