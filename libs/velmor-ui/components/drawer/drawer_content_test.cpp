/*
 * Tests the panel style on its own, then a whole drawer opened by a click in a test window. The
 * second test keeps a shared pointer to the drawer's state, so that it can look at the style list
 * after several frames have been drawn.
 */
#include "velmor-ui/components/drawer/drawer_content.h"

#include <gtest/gtest.h>

#include <chrono>

#include "headless/components/popover/popover_root.h"
#include "headless/components/xhelper/style_list.h"
#include "headless/test_support/overlay_window.h"
#include "velmor-ui/test_support/velmor_theme.h"

namespace velmor_ui::drawer {
namespace {

using namespace std::chrono_literals;
using headless::drawer::DrawerPlacement;

theme::Theme velmor(bool dark = false) { return test::velmor_theme(dark); }

TEST(VelmorUIDrawer, PanelFollowsTheActiveColourTheme) {
  for (bool dark : {false, true}) {
    theme::Theme theme = velmor(dark);
    dore::StyleRefinement s = drawer_panel_style(DrawerPlacement::Bottom, 2, theme);
    // A drawer at the bottom is sized by its height, 27.5 rems for size 2, and capped at 0.8 of
    // the available height.
    EXPECT_EQ(s.size.height, dore::Length::rems(27.5f));
    EXPECT_EQ(s.max_size.height, dore::Length::fraction_of(0.8f));
    EXPECT_EQ(s.background, dore::Background(theme.color_theme().muted_scale.solid.step(2)));
    EXPECT_EQ(s.box_shadow, theme.color_theme().shadows()[4]);
  }
  EXPECT_NE(drawer_panel_style(DrawerPlacement::Left, 1, velmor(false)).background,
            drawer_panel_style(DrawerPlacement::Left, 1, velmor(true)).background);
}

TEST(VelmorUIDrawer, AnOpenedDrawerKeepsOnePanelLayerFrameAfterFrame) {
  // Declared before the window, so it outlives the callbacks that capture it by reference.
  std::shared_ptr<headless::drawer::DrawerContentState> state;
  headless::test::OverlayWindow w([&](dore::Window&, dore::App&) {
    return dore::into_any_element(
        headless::popover::PopoverRoot<headless::drawer::DrawerContent>::new_drawer()
            .trigger(dore::div().size(50, 20))
            .content(
                [&](dore::Window&, dore::App& app) -> std::optional<dore::Entity<headless::drawer::DrawerContent>> {
                  // Runs when the drawer's content is made, and so hands the state out to the
                  // test; the check after the click fails if this was not reached.
                  state = std::make_shared<headless::drawer::DrawerContentState>();
                  state->placement = DrawerPlacement::Right;
                  state->size = 0;
                  return headless::drawer::DrawerContent::with_state(
                      state, headless::popover::PopoverContentState::create(app), app);
                },
                &drawer_view));
  });
  // The point lies inside the 50 by 20 trigger.
  w.click(10, 10);
  w.advance(100ms);
  w.advance(100ms);
  ASSERT_TRUE(state);
  ASSERT_TRUE(state->refinements);
  // Rendering again must replace the panel's style step. If each frame appended one, the list
  // would grow for as long as the drawer stayed open.
  EXPECT_EQ(state->refinements->size(), 1u);
  // A drawer on the right is sized by its width, 20 rems for size 0.
  EXPECT_EQ(headless::composed(state->refinements).size.width, dore::Length::rems(20));
}

}  // namespace
}  // namespace velmor_ui::drawer
