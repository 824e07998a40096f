/*
 * Checks the size of the tooltip box for literal, run-time, empty and absent content.
 * TooltipWindow renders the tooltip inside an absolutely placed holder whose children callback
 * appends the box's bounds to seen, and the test compares the latest entries.
 */
#include "headless/components/tooltip/tooltip.h"

#include <gtest/gtest.h>

#include "dore/element/view.h"
#include "headless/test_support/overlay_window.h"

namespace headless::tooltip {
namespace {

using dore::Bounds;
using dore::Pixels;

// A window showing one tooltip view at its top left; records the tooltip's bounds each frame.
struct TooltipWindow {
  explicit TooltipWindow(std::function<dore::Entity<Tooltip>(dore::App&)> make)
      : w([this, make](dore::Window&, dore::App& app) {
          // Making the entity takes an App, so it waits for the first render; later frames draw
          // the same tooltip.
          if (!tooltip) tooltip = make(app);
          dore::Div holder = dore::div().flex().child(Tooltip::view(*tooltip));
          holder.style().position = dore::Position::Absolute;
          holder.children_bounds_callback = [this](std::vector<Bounds<Pixels>> children, dore::Window&, dore::App&) {
            seen.push_back(children.at(0));
          };
          return dore::into_any_element(std::move(holder));
        }) {}

  // tooltip and seen stand before w because members are initialised in declaration order and w's
  // render callback uses both.
  std::optional<dore::Entity<Tooltip>> tooltip;
  std::vector<Bounds<Pixels>> seen;
  test::OverlayWindow w;
};

TEST(Tooltip, DrawsTheThemesBoxAroundItsText) {
  TooltipWindow text([](dore::App& app) { return Tooltip::new_text("Close", app); });
  TooltipWindow owned([](dore::App& app) { return Tooltip::with_text(std::string("Close"), app); });
  TooltipWindow empty([](dore::App& app) { return Tooltip::new_text("", app); });
  TooltipWindow none([](dore::App& app) { return app.new_entity<Tooltip>(Tooltip{}); });
  const Bounds<Pixels> close = text.seen.back();
  EXPECT_EQ(owned.seen.back(), close);
  // The theme's box pads by 4 on every side; an empty text keeps the line's height.
  EXPECT_GT(close.size.width.value, 8.0f);
  EXPECT_EQ(empty.seen.back().size.width.value, 8.0f);
  EXPECT_EQ(empty.seen.back().size.height, close.size.height);
  // Without content there is no line of text either, so the height is the padding alone, 4 + 4 =
  // 8.
  EXPECT_EQ(none.seen.back().size, (dore::Size<Pixels>{dore::px(8), dore::px(8)}));

  text.w.redraw();
  EXPECT_EQ(text.seen.back(), close) << "a render of an unchanged theme builds the same box";
}

}  // namespace
}  // namespace headless::tooltip
