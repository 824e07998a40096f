/*
 * Keeps the effective mode in step with the user's choice and the platform flag. The setters and
 * the toggle pass a small change to one helper, which applies it, stores the recomputed mode,
 * notifies, and then hands that mode to the Theme global. Writing a field of the state directly
 * would skip all of these steps.
 */
#include "vantrel-ui/theme_mode_state/theme_mode_state.h"

#include "theme/theme/theme.h"

namespace vantrel_ui {

namespace {

template <typename Change>
void change_and_recompute(dore::App& app, const dore::Entity<ThemeModeState>& state, Change change) {
  ThemeMode mode = app.update(state, [&](ThemeModeState& s, dore::Context<ThemeModeState>& cx) {
    change(s);
    // Must come after change(s), because effective_mode reads the fields it has just written.
    s.mode = s.effective_mode();
    cx.notify();
    return s.mode;
  });
  if (app.has_global<theme::Theme>()) app.global_mut<theme::Theme>().set_mode(mode);
}

}  // namespace

std::string_view name(AppThemeMode mode) {
  switch (mode) {
    case AppThemeMode::Light: return "Light";
    case AppThemeMode::Dark: return "Dark";
    case AppThemeMode::System: return "System";
  }
  // Reached only by a value outside the enumerators, such as one cast from an unexpected integer.
  return "System";
}

ThemeMode ThemeModeState::effective_mode() const {
  switch (app_theme_mode) {
    case AppThemeMode::Light: return ThemeMode::Light;
    case AppThemeMode::Dark: return ThemeMode::Dark;
    case AppThemeMode::System: break;
  }
  return is_platform_dark ? ThemeMode::Dark : ThemeMode::Light;
}

void set_platform_dark(dore::App& app, const dore::Entity<ThemeModeState>& state, bool is_dark) {
  change_and_recompute(app, state, [&](ThemeModeState& s) { s.is_platform_dark = is_dark; });
}

void set_app_theme_mode(dore::App& app, const dore::Entity<ThemeModeState>& state, AppThemeMode mode) {
  change_and_recompute(app, state, [&](ThemeModeState& s) { s.app_theme_mode = mode; });
}

void toggle_theme_mode(dore::App& app, const dore::Entity<ThemeModeState>& state) {
  change_and_recompute(app, state, [](ThemeModeState& s) {
    switch (s.app_theme_mode) {
      case AppThemeMode::Light: s.app_theme_mode = AppThemeMode::Dark; break;
      case AppThemeMode::Dark: s.app_theme_mode = AppThemeMode::Light; break;
      case AppThemeMode::System:
        // Flips the effective mode: on a dark platform System means dark, so Light is chosen. The
        // choice is then explicit, and platform changes no longer alter the mode until System is
        // chosen again.
        s.app_theme_mode = s.is_platform_dark ? AppThemeMode::Light : AppThemeMode::Dark;
        break;
    }
  });
}

}  // namespace vantrel_ui
