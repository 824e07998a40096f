/*
 * Builds the popup content of the colour mode select and the styled set select. Both take the same
 * path: a fresh content state gets the index of the current value, then one row per entry of a
 * fixed array, so row index and array index agree. A row's handler captures its own value, applies
 * it when clicked, and then schedules a refresh of the windows.
 */
#include "vantrel-ui/theme_mode_state/theme_mode_select.h"

#include <array>
#include <cstddef>
#include <optional>

#include "theme/theme/theme.h"
#include "xlog/log/log.h"

namespace vantrel_ui {

namespace {

constexpr std::string_view kTarget = "vantrel_ui::xtheme::theme_mode_state";
// This is also the row order: selected_ix is an index into this array, so reordering it moves rows
// and selection together.
constexpr std::array<AppThemeMode, 3> kModes = {AppThemeMode::Light, AppThemeMode::Dark, AppThemeMode::System};

void refresh_later(dore::App& app) {
  // The refresh is queued through defer rather than run inside the row's click handler.
  app.defer([](dore::App& app) { app.refresh_windows(); });
}

// Linear search for the first match. A value that is not in the array gives nullopt, which leaves
// selected_ix unset; in kModes, System gives 2.
template <typename T, std::size_t N>
std::optional<std::size_t> position_of(const std::array<T, N>& values, T value) {
  for (std::size_t n = 0; n < N; ++n) {
    if (values[n] == value) return n;
  }
  return std::nullopt;
}

}  // namespace

dore::Entity<select::SelectContent> theme_mode_select(const dore::Entity<ThemeModeState>& state, dore::App& app) {
  std::shared_ptr<select::SelectContentState> content = select::select_content_state();
  select::soft_primary(*content);
  content->selected_ix = position_of(kModes, state.read(app).app_theme_mode);
  for (AppThemeMode mode : kModes) {
    // The handler keeps its own copy of the state handle, because it runs after this function has
    // returned.
    select::push_item(*content, select::SelectItem::labelled(dore::SharedString::from_static(name(mode)),
                                                             [state, mode](dore::Window&, dore::App& app) {
                                                               XLOG_DEBUG(kTarget, "app_theme_mode={}", name(mode));
                                                               set_app_theme_mode(app, state, mode);
                                                               refresh_later(app);
                                                             }));
  }
  return select::create_select_content(std::move(content), app);
}

dore::Entity<select::SelectContent> theme_select(std::shared_ptr<const ThemeVariantChanged> on_change, dore::App& app) {
  std::shared_ptr<select::SelectContentState> content = select::select_content_state();
  select::soft_primary(*content);
  // Taken once, while the content is built; the row handlers below do not touch it.
  content->selected_ix = position_of(theme::kThemeVariants, theme::Theme::global(app).variant);
  for (theme::ThemeVariant variant : theme::kThemeVariants) {
    select::push_item(*content, select::SelectItem::labelled(dore::SharedString::from_static(theme::label(variant)),
                                                             [variant, on_change](dore::Window&, dore::App& app) {
                                                               XLOG_DEBUG(kTarget, "theme_variant={}", variant);
                                                               app.global_mut<theme::Theme>().set_variant(variant);
                                                               // Two checks: the shared pointer may be null, and
                                                               // the std::function it points to may be empty, in
                                                               // which case calling it would throw
                                                               // std::bad_function_call.
                                                               if (on_change && *on_change) (*on_change)(variant, app);
                                                               refresh_later(app);
                                                             }));
  }
  return select::create_select_content(std::move(content), app);
}

}  // namespace vantrel_ui
