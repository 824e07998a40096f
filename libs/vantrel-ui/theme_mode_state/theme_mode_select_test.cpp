/*
 * Tests both selects by building their content and running row handlers directly, without clicking
 * a drawn popup. Each test opens a headless window, reads rows and selected index from the content
 * state, runs a row through choose, and then checks the Theme global and the value that was stored
 * or handed on.
 */
#include "vantrel-ui/theme_mode_state/theme_mode_select.h"

#include <gtest/gtest.h>

#include "headless/test_support/overlay_window.h"
#include "theme/theme/theme.h"

namespace vantrel_ui {
namespace {

using headless::test::OverlayWindow;

dore::AnyElement nothing(dore::Window&, dore::App&) { return dore::into_any_element(dore::div()); }

// Runs the handler of row `ix`, as a click on it does.
void choose(OverlayWindow& w, const dore::Entity<select::SelectContent>& content, std::size_t ix) {
  // The row is copied out, so the handler does not depend on the content entity while it runs.
  // at() throws for an index past the end, and std::get throws if the item is not a SelectItem.
  select::SelectItem row = std::get<select::SelectItem>(content.read(*w.app).state()->items.at(ix));
  w.in_window([&](dore::Window& window, dore::App& app) { (*row.item.on_click)(window, app); });
  w.frame();
}

TEST(ThemeModeSelect, OffersTheThreeModesWithTheStoredOneSelectedAndAppliesTheChoice) {
  OverlayWindow w(&nothing);
  dore::Entity<ThemeModeState> state = w.app->new_entity<ThemeModeState>(ThemeModeState{});
  // With a dark platform System resolves to Dark, so the last case can tell it from a fallback to
  // Light.
  set_platform_dark(*w.app, state, true);
  // `selected` is the row expected for `stored`, `chosen` the row then run, and the last two
  // fields are the outcome. In the first case System selects row 2, and running row 0 stores Light
  // and turns the Theme light.
  struct Case {
    AppThemeMode stored;
    std::size_t selected, chosen;
    AppThemeMode mode;
    bool dark;
  } cases[] = {
      {AppThemeMode::System, 2, 0, AppThemeMode::Light, false},
      {AppThemeMode::Light, 0, 1, AppThemeMode::Dark, true},
      {AppThemeMode::Dark, 1, 2, AppThemeMode::System, true},  // the platform is dark
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << name(c.stored));
    set_app_theme_mode(*w.app, state, c.stored);
    // Built anew for each case, since the selected row is computed when the content is built.
    dore::Entity<select::SelectContent> content = theme_mode_select(state, *w.app);
    const auto& s = *content.read(*w.app).state();
    ASSERT_EQ(s.items.size(), 3u);
    EXPECT_EQ(s.selected_ix, c.selected);
    EXPECT_FALSE(s.presentation.second_flag) << "the soft highlight";
    EXPECT_EQ(s.presentation.color_variant, theme::ColorVariant::Primary);
    choose(w, content, c.chosen);
    EXPECT_EQ(state.read(*w.app).app_theme_mode, c.mode);
    EXPECT_EQ(theme::Theme::global(*w.app).dark, c.dark);
  }
}

TEST(ThemeSelect, ChoosingASetPutsItIntoTheThemeAndHandsItOn) {
  OverlayWindow w(&nothing);
  std::vector<theme::ThemeVariant> saved;
  auto on_change = std::make_shared<const ThemeVariantChanged>(
      [&](theme::ThemeVariant variant, dore::App&) { saved.push_back(variant); });
  dore::Entity<select::SelectContent> content = theme_select(on_change, *w.app);
  EXPECT_EQ(content.read(*w.app).state()->selected_ix, 0u);
  ASSERT_EQ(content.read(*w.app).state()->items.size(), 2u);
  choose(w, content, 1);
  EXPECT_EQ(theme::Theme::global(*w.app).variant, theme::ThemeVariant::VelmorUI);
  EXPECT_EQ(saved, std::vector<theme::ThemeVariant>{theme::ThemeVariant::VelmorUI});
  EXPECT_EQ(theme_select(on_change, *w.app).read(*w.app).state()->selected_ix, 1u);
  // This is still the content of the first opening. Its rows carry their own values, so row 0
  // applies Brennet although the Theme has changed since it was built.
  choose(w, content, 0);
  EXPECT_EQ(theme::Theme::global(*w.app).variant, theme::ThemeVariant::Brennet);
  EXPECT_EQ(saved.back(), theme::ThemeVariant::Brennet);
}

}  // namespace
}  // namespace vantrel_ui
