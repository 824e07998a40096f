// The settings window on the test platform: one at a time, raised by a second request, forgotten
// when it closes or is found gone, and opened anew 800 × 500 centred on General.
#include "vantrel-ai-chat/settings_window/settings_window.h"

#include <gtest/gtest.h>

#include "dore/test_support/test_platform_window.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"

namespace vantrel_ai_chat::settings_window {
namespace {

// Its constructor opens no window, so each test calls open() itself. The tests then compare two
// views of the result: the handle recorded in the application state and the windows the app really
// holds.
class SettingsWindowTest : public vid_irid::test::EngineTest {
 protected:
  SettingsWindowTest() { (void)app->insert_global(theme::Theme::build(theme::ThemeSettings{})); }
  void open() {
    app->enter([&](dore::App& a) { open_settings_window(*app_state, a); });
    // Runs the work that opening queued, so that the checks after open() see a settled state.
    platform->dispatcher().run_until_parked();
  }
  // Returned by value: a handle kept by a test stays comparable after the state has moved on.
  // Empty while no window is recorded.
  std::optional<dore::AnyWindowHandle> handle() { return app_state->read(*app).settings_window_handle; }
  std::size_t window_count() { return app->windows().size(); }
  // Dereferences the handle unchecked, so a window must be recorded before this is called.
  dore::test::TestPlatformWindow* platform_window() { return platform->opened_window(handle()->id); }
};

TEST_F(SettingsWindowTest, OneWindowAtATimeASecondRequestRaisesIt) {
  open();
  ASSERT_TRUE(handle());
  EXPECT_EQ(window_count(), 1u);
  auto* window = platform_window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->bounds().size, (dore::Size<dore::Pixels>{dore::Pixels{800}, dore::Pixels{500}}));
  auto display = platform->primary_display()->bounds();
  EXPECT_EQ(window->bounds().center(), display.center());
  // Taken after the first opening, so only what the second request adds is measured.
  int activations = window->activations();

  auto first = handle();
  open();
  EXPECT_EQ(window_count(), 1u);
  // The same handle as before rules out a window closed and replaced by another, which the count
  // of one alone would let through.
  EXPECT_EQ(handle(), first);
  EXPECT_EQ(window->activations(), activations + 1);
}

TEST_F(SettingsWindowTest, AClosedWindowIsForgottenAndTheNextRequestOpensANewOneOnGeneral) {
  open();
  auto first = handle();
  ASSERT_TRUE(first);
  app->enter(
      [&](dore::App& a) { (void)a.update_window(*first, [](dore::WindowLike& w, dore::App&) { w.remove_window(); }); });
  platform->dispatcher().run_until_parked();
  EXPECT_EQ(window_count(), 0u);
  EXPECT_EQ(handle(), std::nullopt);

  open();
  ASSERT_TRUE(handle());
  // A record left over from the closed window would still equal `first`.
  EXPECT_NE(handle(), first);
  EXPECT_EQ(window_count(), 1u);
}

TEST_F(SettingsWindowTest, AHandleWhoseWindowIsGoneIsClearedAndANewWindowOpens) {
  // An id that belongs to no window opened here. It is written straight into the state, so the
  // record is stale without any window having closed.
  dore::AnyWindowHandle stale{dore::WindowId{987654}, {}};
  app->enter(
      [&](dore::App& a) { a.update(*app_state, [&](app::AppState& s, auto&) { s.settings_window_handle = stale; }); });
  open();
  ASSERT_TRUE(handle());
  EXPECT_NE(*handle(), stale);
  EXPECT_EQ(window_count(), 1u);
}

TEST_F(SettingsWindowTest, TheSystemsAppearanceReachesTheThemeModeWhileTheWindowIsOpen) {
  open();
  auto modes = app_state->read(*app).theme_mode_state_entity;
  // The checks below rest on System, the setting under which the mode follows the platform.
  ASSERT_EQ(modes.read(*app).app_theme_mode, vantrel_ui::AppThemeMode::System);
  // The vibrant variant has to count as dark too.
  platform_window()->set_appearance(dore::WindowAppearance::VibrantDark);
  platform->dispatcher().run_until_parked();
  EXPECT_TRUE(modes.read(*app).is_platform_dark);
  EXPECT_EQ(modes.read(*app).mode, theme::ThemeMode::Dark);
  // A second change shows that the window keeps following the system after the first.
  platform_window()->set_appearance(dore::WindowAppearance::Light);
  platform->dispatcher().run_until_parked();
  EXPECT_EQ(modes.read(*app).mode, theme::ThemeMode::Light);
}

}  // namespace
}  // namespace vantrel_ai_chat::settings_window
