// The Theme the Velmor UI tests draw with: the built-in colour themes, in Light or Dark.
#pragma once

#include "theme/theme/theme.h"

namespace velmor_ui::test {

inline theme::Theme velmor_theme(bool dark = false) {
  theme::ThemeSettings settings;
  settings.variant = theme::ThemeVariant::VelmorUI;
  theme::Theme theme = theme::Theme::build(settings);
  if (dark) theme.set_mode(theme::ThemeMode::Dark);
  return theme;
}

}  // namespace velmor_ui::test
