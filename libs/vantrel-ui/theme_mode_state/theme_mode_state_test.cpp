/*
 * Walks one state through platform, choice and toggle changes, each step starting from what the
 * previous one left.
 */
#include "vantrel-ui/theme_mode_state/theme_mode_state.h"

#include <gtest/gtest.h>

#include "dore/test_support/test_platform.h"

namespace vantrel_ui {
namespace {

TEST(ThemeModeState, TheEffectiveModeFollowsTheChoiceOrThePlatform) {
  auto app = dore::App::create(std::make_shared<dore::test::TestPlatform>());
  auto state = app->new_entity<ThemeModeState>(ThemeModeState{});
  // Reads the entity on each call, so a check sees the mode after the latest step.
  auto mode = [&] { return state.read(*app).mode; };
  app->enter([&](dore::App& a) { set_platform_dark(a, state, true); });
  EXPECT_EQ(mode(), ThemeMode::Dark);  // System follows the platform
  app->enter([&](dore::App& a) { set_app_theme_mode(a, state, AppThemeMode::Light); });
  EXPECT_EQ(mode(), ThemeMode::Light);
  app->enter([&](dore::App& a) { toggle_theme_mode(a, state); });
  EXPECT_EQ(state.read(*app).app_theme_mode, AppThemeMode::Dark);
  app->enter([&](dore::App& a) { set_app_theme_mode(a, state, AppThemeMode::System); });
  // The platform flag is still true from the first step, so this toggle picks Light. From a light
  // platform it would pick Dark.
  app->enter([&](dore::App& a) { toggle_theme_mode(a, state); });  // from System: opposite of the platform
  EXPECT_EQ(state.read(*app).app_theme_mode, AppThemeMode::Light);
  EXPECT_EQ(mode(), ThemeMode::Light);
}

}  // namespace
}  // namespace vantrel_ui
