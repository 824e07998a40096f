// A popup's trigger with a tooltip, used with the pointer: opening the popup ends the tooltip,
// and it does not come back over the open popup while the pointer rests on the trigger.
#include <gtest/gtest.h>

#include "headless/components/drawer/drawer_content.h"
#include "headless/components/tooltip/tooltip.h"
#include "headless/test_support/modal_window.h"

namespace headless::popover {
namespace {

using namespace std::chrono_literals;

TEST(TriggerTooltip, OpeningThePopupEndsTheTriggersTooltipShownOrPending) {
  // Rested on the trigger until its tooltip showed, or clicked before it did.
  for (std::chrono::milliseconds rested : {500ms, 200ms}) {
    SCOPED_TRACE(rested.count());
    std::optional<dore::Entity<drawer::DrawerContent>> content;
    test::OverlayWindow w([&](dore::Window&, dore::App&) {
      dore::Div trigger = dore::div().id("trigger").size(50, 20).tooltip([](dore::Window&, dore::App& app) {
        return tooltip::Tooltip::view(tooltip::Tooltip::new_text("Open", app));
      });
      return dore::into_any_element(PopoverRoot<drawer::DrawerContent>::new_drawer()
                                        .trigger(std::move(trigger))
                                        .content([&](dore::Window&, dore::App& app) {
                                          auto state = std::make_shared<drawer::DrawerContentState>();
                                          state->refinements = test::white_panel(100, 300);
                                          content = drawer::DrawerContent::with_state(
                                              state, PopoverContentState::create(app), app);
                                          return content;
                                        }));
    });
    w.move(10, 10);
    w.advance(rested);
    EXPECT_EQ(w.window->placed_tooltip().has_value(), rested >= 500ms);

    w.click(10, 10);
    w.advance(200ms);
    ASSERT_EQ(w.layer_count(), 1u);
    EXPECT_FALSE(w.window->placed_tooltip());
    w.advance(1s);  // the pointer rests on the trigger, under the drawer
    EXPECT_FALSE(w.window->placed_tooltip()) << "none over the open drawer";
  }
}

}  // namespace
}  // namespace headless::popover
