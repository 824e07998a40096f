#include "vantrel-ui/components/popover/close_buttons.h"

#include <gtest/gtest.h>

#include "dore/image/asset_source.h"
#include "headless/test_support/overlay_window.h"
#include "tabler-icons/asset_manager/asset_manager.h"
#include "vantrel-ui/components/select/select_content.h"
#include "vantrel-ui/components/select/select_trigger.h"

namespace vantrel_ui::popover {
namespace {

using headless::test::OverlayWindow;

// A popup whose header holds the x button, or the Cancel button: a click on it closes the popup.
TEST(CloseButtons, AClickOnEitherClosesThePopupItSitsIn) {
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "Cancel" : "x");
    OverlayWindow w([cancel](dore::Window&, dore::App&) {
      return dore::into_any_element(
          select::select_popover_root()
              .trigger(select::SelectTrigger::create().child(dore::SharedString("Open")))
              .content(
                  [cancel](dore::Window&, dore::App& app) {
                    auto state = select::select_content_state();
                    auto popover = headless::popover::PopoverContentState::create(app);
                    state->header = std::make_shared<const select::SelectContentState::Header>(
                        [popover, cancel](const select::SelectContentState&, dore::Window&, dore::App&) {
                          button::Button b = cancel ? cancel_button(popover) : x_button(popover);
                          return dore::into_any_element(std::move(b));
                        });
                    return std::optional(select::SelectContent::create(state, popover, app));
                  },
                  &select::select_view));
    });
    w.click(10, 10);
    ASSERT_EQ(w.layer_count(), 1u);
    w.click(10, 10);  // on the trigger again: the popup's backdrop, not the button
    ASSERT_EQ(w.layer_count(), 0u);
    w.click(10, 10);
    ASSERT_EQ(w.layer_count(), 1u);
    // The panel below the trigger, its button at its top.
    std::optional<dore::DeviceBounds> panel;
    for (const dore::Quad& q : w.scene().quads()) {
      if (q.bounds.origin.y.value > 20 && !panel) panel = q.bounds;
    }
    ASSERT_TRUE(panel);
    w.click(panel->origin.x.value + panel->size.width.value / 2, panel->origin.y.value + 16);
    w.frame();
    EXPECT_EQ(w.layer_count(), 0u);
  }
}

// The x button is an icon alone: the icon has a size of its own (1 rem), or nothing would be drawn.
TEST(CloseButtons, TheXButtonDrawsItsIcon) {
  OverlayWindow w([](dore::Window&, dore::App& app) {
    auto popover = headless::popover::PopoverContentState::create(app);
    return dore::into_any_element(x_button(popover));
  });
  w.app->set_asset_source(std::make_shared<dore::EmbeddedAssets>(tabler_icons::tabler_icon_assets()));
  w.window->refresh();
  w.frame();
  const auto& sprites = w.scene().monochrome_sprites();
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0].bounds.size.width.value, 16.0f);
  EXPECT_EQ(sprites[0].bounds.size.height.value, 16.0f);
}

}  // namespace
}  // namespace vantrel_ui::popover
