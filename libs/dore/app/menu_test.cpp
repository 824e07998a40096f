/*
 * Checks where a menu command goes, and when it counts as available: global listeners on the App
 * come first, then the focus path of the active window. MenuWindow supplies a focused, active
 * window that counts the Save commands it receives. One test goes through the platform's menu
 * instead, and the last covers a half-typed key sequence.
 */
#include <gtest/gtest.h>

#include "dore/app/app_manager.h"
#include "dore/test_support/div_window.h"

namespace dore {
namespace {

DORE_ACTION(menu_test, Save);
DORE_ACTION(menu_test, About);

// A window whose content handles Save on its focused element.
struct MenuWindow {
  MenuWindow()
      : window([this](Window&, App& app) {
          // Made on the first draw and kept: a new handle on each draw would release the old focus
          // id, and the window would lose its focus.
          if (!focus) focus = app.focus_handle();
          return into_any_element(div().size(100, 100).child(
              div().size(50, 50).track_focus(*focus).on_action<Save>([this](const Save&, Window&, App&) { ++saves; })));
        }) {
    window.window().focus(focus->id());
    window.redraw();
    // Commands look for the platform's active window; without one, only global listeners are
    // asked.
    window.fixture.platform->set_active_window(window.fixture.handle);
  }
  // Declared before `window` because the render callback uses `focus` and `saves`, and members are
  // initialised in this order. The constructor body relies on that callback having run already
  // when it dereferences `focus`.
  std::optional<FocusHandle> focus;
  int saves = 0;
  test::DivWindow window;
};

TEST(MenuCommands, GoToGlobalListenersFirstAndToTheFocusedElementOtherwise) {
  MenuWindow menu;
  App& app = menu.window.app();
  app.enter([](App& a) { a.perform_menu_action(Save{}); });
  app.flush_effects();
  EXPECT_EQ(menu.saves, 1) << "no global listener: the focused element of the active window gets it";

  int global_saves = 0;
  auto subscription = app.on_action<Save>([&](const Save&, App&) { ++global_saves; });
  app.enter([](App& a) { a.perform_menu_action(Save{}); });
  EXPECT_EQ(global_saves, 1);
  EXPECT_EQ(menu.saves, 1) << "a global listener keeps the command from the window";
}

TEST(MenuCommands, AreAvailableWhenTheFocusPathOrAGlobalListenerHandlesThem) {
  MenuWindow menu;
  App& app = menu.window.app();
  EXPECT_TRUE(app.validate_menu_command(Save{}));
  EXPECT_FALSE(app.validate_menu_command(About{}));
  auto subscription = app.on_action<About>([](const About&, App&) {});
  EXPECT_TRUE(app.validate_menu_command(About{}));
  menu.window.fixture.platform->set_active_window(std::nullopt);
  EXPECT_FALSE(app.validate_menu_command(Save{})) << "without an active window only global listeners count";
}

TEST(MenuCommands, ReachTheAppThroughThePlatformsMenu) {
  auto platform = std::make_shared<test::TestPlatform>();
  auto app = AppManager::create(platform);
  int abouts = 0;
  auto subscription = app->on_action<About>([&](const About&, App&) { ++abouts; });
  EXPECT_TRUE(platform->validate_menu_command(About{}));
  EXPECT_FALSE(platform->validate_menu_command(Save{}));
  platform->choose_menu_command(About{});
  platform->open_menu();
  EXPECT_EQ(abouts, 1);
}

}  // namespace
}  // namespace dore

namespace dore {
namespace {

TEST(MenuCommands, OpeningTheMenuDropsAHeldKeystrokePrefix) {
  for (bool open_menu : {false, true}) {
    // A new window for each pass, so neither a held prefix nor the count carries over. Without the
    // menu, ctrl-k then ctrl-s completes the binding and `saves` is 1; with it, ctrl-s arrives
    // alone, matches nothing and leaves 0.
    MenuWindow menu;
    menu.window.app().bind_keys({KeyBinding::make("ctrl-k ctrl-s", Save{}, std::nullopt)});
    menu.window.key_down("ctrl-k");
    if (open_menu) menu.window.app().enter([](App& a) { a.will_open_menu(); });
    menu.window.key_down("ctrl-s");
    EXPECT_EQ(menu.saves, open_menu ? 0 : 1) << "menu opened: " << open_menu;
  }
}

}  // namespace
}  // namespace dore
