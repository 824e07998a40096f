// The main window's placement and the sidebar's width, saved to the configuration file and
// found again by the next start.
#include "vantrel-ai-chat/ai_chat_window/window_placement/window_placement.h"

#include "dore/div/div.h"
#include "dore/test_support/probe_element.h"
#include "dore/test_support/test_platform_window.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

using namespace vid_irid::test;
using Kind = app::ConfigWindowBounds::Kind;

// Loads the configuration from its file on each call instead of reading the entity, so the checks
// below see what was really written.
class WindowPlacementTest : public EngineTest {
 protected:
  app::AppConfigState saved() { return app::AppConfigState::load(app_state->read(*app).config_path); }
};

TEST_F(WindowPlacementTest, EachBoundsChangeIsSavedMaximisedWithItsRestoreBounds) {
  dore::test::TestPlatformWindow* platform_window = nullptr;
  auto root_view = app->new_entity<dore::test::ProbeView>(
      dore::test::ProbeView{[](dore::Window&, dore::App&) { return dore::into_any_element(dore::div()); }});
  // Lives outside the opening callback, so the subscription is still held when the bounds change
  // later in the test.
  dore::Subscription observer;
  auto opened = app->open_window(dore::window_builder(
      dore::WindowOptions{},
      dore::test::TestPlatformWindow::opener(&platform_window, {dore::Pixels{900}, dore::Pixels{576}}),
      [&](dore::Window& window, dore::App&) {
        observer = observe_main_window_bounds(window, *app_state);
        return dore::AnyView::from(root_view);
      }));
  ASSERT_TRUE(opened);
  ASSERT_TRUE(platform_window);
  // Opening the window and registering the observer store nothing by themselves; the bounds found
  // below come from the changes that follow.
  EXPECT_FALSE(saved().ai_chat_window_bounds);

  // Moves and then resizes: the file must hold the outcome of both, origin 40, 30 and size 1000 by
  // 700, not the 900 by 576 the window opened with.
  platform_window->set_origin({dore::Pixels{40}, dore::Pixels{30}});
  platform_window->resize({dore::Pixels{1000}, dore::Pixels{700}});
  platform->dispatcher().run_until_parked();
  auto windowed = saved();
  ASSERT_TRUE(windowed.ai_chat_window_bounds);
  EXPECT_EQ(*windowed.ai_chat_window_bounds, (app::ConfigWindowBounds{Kind::Windowed, {40, 30}, {1000, 700}}));
  EXPECT_EQ(windowed.ai_chat_window_display_id, std::optional<std::uint32_t>(1));

  // The kind must now be Maximized while the stored size is still 1000 by 700.
  platform_window->zoom();
  platform_window->resize({dore::Pixels{1000}, dore::Pixels{700}});
  platform->dispatcher().run_until_parked();
  ASSERT_TRUE(saved().ai_chat_window_bounds);
  EXPECT_EQ(saved().ai_chat_window_bounds->type_, Kind::Maximized);
  EXPECT_EQ(saved().ai_chat_window_bounds->size, (app::ConfigSize{1000, 700}));
  // The entity holds what the file holds.
  EXPECT_EQ(app_state->read(*app).app_config_state_entity.read(*app), saved());
}

TEST_F(WindowPlacementTest, TheSidebarWidthIsKeptForTheNextFrameAndTheNextStart) {
  // Copies the shared pointer, not the number, so a width written through it shows up here.
  auto cell = window().sidebar_width;
  // Without a panel size the cell keeps its 300 and the file gets no width.
  app->enter([&](dore::App& a) { save_ai_chat_sidebar_width(a, *app_state, cell, std::nullopt); });
  EXPECT_EQ(*cell, 300.0f);
  EXPECT_FALSE(saved().ai_chat_sidebar_width);

  // 412.5 has an exact binary form, so it can be compared for equality after the trip through the
  // file.
  app->enter([&](dore::App& a) { save_ai_chat_sidebar_width(a, *app_state, cell, 412.5f); });
  EXPECT_EQ(*cell, 412.5f);
  EXPECT_EQ(saved().ai_chat_sidebar_width, std::optional<float>(412.5f));

  restart();
  auto width = app_state->read(*app).app_config_state_entity.read(*app).ai_chat_sidebar_width;
  EXPECT_EQ(width, std::optional<float>(412.5f));
  // A window state built from the reloaded width must start its cell at 412.5.
  app->enter(
      [&](dore::App& a) { EXPECT_EQ(*vid_irid::new_ai_chat_window_state(a, width).read(a).sidebar_width, 412.5f); });
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
