/*
 * Sends the actions through global dispatch, as installed by init, and checks their effect on one
 * test window. The window is not active at first, so each test covers that case before activating
 * it.
 */
#include "xapp/xaction/xaction.h"

#include <gtest/gtest.h>

#include "dore/test_support/div_window.h"
#include "xapp/app_release/app_release.h"
#include "xapp/init/init.h"

namespace xapp {
namespace {

using dore::test::DivWindow;

struct ActionsTest : ::testing::Test {
  // w is a member and therefore exists before this body runs.
  ActionsTest() { init(w.app()); }
  bool dispatch(const dore::Action& action) {
    return w.app().enter([&](dore::App& app) { return app.dispatch_global_action(action); });
  }
  DivWindow w{[](dore::Window&, dore::App&) { return dore::into_any_element(dore::div().size(100, 100)); }};
};

TEST_F(ActionsTest, AboutShowsTheReleaseOnTheActiveWindowOnly) {
  EXPECT_EQ(about_message(app_release()), "Vantrel AI Chat STABLE v0.13.0");
  // A release built by hand shows that the message comes from the argument and not from this
  // build's constants.
  EXPECT_EQ(about_message(AppRelease{vara::SharedString("N"), {}, vara::SharedString("1.2.3"), ReleaseChannel::Beta}),
            "N BETA v1.2.3");
  // Dispatch returns true although nothing is shown: the listener ran and found no active window.
  EXPECT_TRUE(dispatch(action::About{}));
  EXPECT_FALSE(w.window().prompt().has_value());  // no active window
  w.fixture.platform->set_active_window(w.fixture.handle);
  EXPECT_TRUE(dispatch(action::About{}));
  EXPECT_TRUE(w.window().prompt().has_value());
}

TEST_F(ActionsTest, CloseWindowRemovesTheActiveWindowAndQuitAsksThePlatform) {
  EXPECT_TRUE(dispatch(action::CloseWindow{}));
  EXPECT_EQ(w.app().windows().size(), 1u);
  w.fixture.platform->set_active_window(w.fixture.handle);
  EXPECT_TRUE(dispatch(action::CloseWindow{}));
  EXPECT_TRUE(w.app().windows().empty());
  // The handle is stale now: nothing happens but a logged error.
  EXPECT_TRUE(dispatch(action::CloseWindow{}));
  EXPECT_TRUE(dispatch(action::Quit{}));
  // Exactly one request, so closing the last window did not ask the platform to quit.
  EXPECT_EQ(w.fixture.platform->quit_requests(), 1);
  EXPECT_NE(w.app().actions().find("action::About"), nullptr);
}

}  // namespace
}  // namespace xapp
