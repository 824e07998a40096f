// The Theme the Brennet tests draw with: the start-up's defaults (Indigo, Cyan and Slate) in
// Light, built once.
#pragma once

#include "theme/theme/theme.h"

namespace brennet::test {

inline const theme::Theme& light_theme() {
  static const theme::Theme theme = theme::Theme::build({});
  return theme;
}

}  // namespace brennet::test
