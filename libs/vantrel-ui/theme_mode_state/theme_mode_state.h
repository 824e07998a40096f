// ThemeModeState: the platform's dark flag, the effective light or dark mode, and the mode the
// user chose (light, dark, or following the system). The effective mode is the chosen one unless
// that is System, where it is Dark exactly when the platform is dark. Recomputing also switches
// the Theme global, when installed, to the effective mode.
#pragma once

#include <cstdint>
#include <string_view>

#include "dore/app/app.h"
#include "theme/theme/theme_enums.h"

namespace vantrel_ui {

using theme::ThemeMode;

enum class AppThemeMode : std::uint8_t { Light, Dark, System };

// "Light", "Dark", "System".
std::string_view name(AppThemeMode mode);

struct ThemeModeState {
  bool is_platform_dark = false;
  ThemeMode mode = ThemeMode::Light;
  AppThemeMode app_theme_mode = AppThemeMode::System;

  // The effective mode of these values.
  ThemeMode effective_mode() const;
};

// Each recomputes the effective mode and notifies the entity.
void set_platform_dark(dore::App& app, const dore::Entity<ThemeModeState>& state, bool is_dark);
void set_app_theme_mode(dore::App& app, const dore::Entity<ThemeModeState>& state, AppThemeMode mode);
// Light and Dark swap; from System the opposite of the platform's flag is chosen.
void toggle_theme_mode(dore::App& app, const dore::Entity<ThemeModeState>& state);

}  // namespace vantrel_ui
