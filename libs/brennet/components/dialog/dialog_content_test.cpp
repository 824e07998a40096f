/*
 * Checks the dialog and drawer panel styles as plain values for given sizes, then opens a real
 * dialog in a test window and looks for the same values in the content's state and in the drawn
 * scene. The light theme's numbers serve as expectations throughout, and one dark copy shows that
 * the fill follows the mode.
 */
#include "brennet/components/dialog/dialog_content.h"

#include <gtest/gtest.h>

#include <chrono>

#include "brennet/components/drawer/drawer_content.h"
#include "brennet/test_support/brennet_theme.h"
#include "color/hex/hex.h"
#include "headless/components/popover/popover_root.h"
#include "headless/components/xhelper/style_list.h"
#include "headless/test_support/overlay_window.h"
#include "headless/test_support/scale_colours.h"

namespace brennet::dialog {
namespace {

using namespace std::chrono_literals;
using headless::drawer::DrawerPlacement;

const theme::Theme& light() { return test::light_theme(); }
// An unset length reads as -1, which no case expects, so a missing padding fails instead of
// passing as 0.
float rel(const std::optional<dore::RelativeLength>& l) { return l ? l->fixed.value : -1; }

// The case of size 8 expects the numbers of size 3, which pins the clamp. Padding and radius
// change at different sizes: 0 and 1 share the radius 8 but pad by 12 and 16.
TEST(BrennetDialog, PanelPaddingAndCornersBySize) {
  struct Case {
    std::uint8_t size;
    float padding, radius;
  } cases[] = {{0, 12, 8}, {1, 16, 8}, {2, 24, 12}, {3, 32, 12}, {8, 32, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << int(c.size));
    dore::StyleRefinement s = dialog_panel_style(c.size, light());
    EXPECT_EQ(rel(s.padding.top), c.padding);
    EXPECT_EQ(rel(s.padding.left), c.padding);
    EXPECT_EQ(s.corner_radii.top_left, dore::FixedLength::pixels(c.radius));
    EXPECT_EQ(s.background, dore::Background(dore::Hsla::white()));
    EXPECT_EQ(s.box_shadow, light().palette.shadows()[5]);
  }
  // A copy, since light() returns a const reference and the mode has to change.
  theme::Theme dark = light();
  dark.set_mode(theme::ThemeMode::Dark);
  EXPECT_EQ(dialog_panel_style(1, dark).background,
            dore::Background(headless::test::solid("Slate", 2, headless::test::Mode::Dark)));
}

// The same size 4 lands on the width for Left and on the height for Top, capped at 0.8 of the
// window on that axis, while the other axis is filled whole.
TEST(BrennetDrawer, PanelSizeAlongItsEdgeWithFillAndShadow) {
  dore::StyleRefinement side = drawer::drawer_panel_style(DrawerPlacement::Left, 4, light());
  EXPECT_EQ(side.size.width, dore::Length::rems(48.75f));
  EXPECT_EQ(side.max_size.width, dore::Length::fraction_of(0.8f));
  EXPECT_EQ(side.size.height, dore::Length::fraction_of(1));
  dore::StyleRefinement top = drawer::drawer_panel_style(DrawerPlacement::Top, 4, light());
  EXPECT_EQ(top.size.height, dore::Length::rems(48.75f));
  EXPECT_EQ(top.max_size.height, dore::Length::fraction_of(0.8f));
  EXPECT_EQ(top.size.width, dore::Length::fraction_of(1));
  EXPECT_EQ(drawer::drawer_panel_style(DrawerPlacement::Right, 0, light()).size.width, dore::Length::rems(20));
  EXPECT_EQ(top.background, dore::Background(dore::Hsla::white()));
  EXPECT_EQ(top.box_shadow, light().palette.shadows()[4]);
}

// A dialog opened through a popover root drawn with the Brennet view: its panel is drawn with the
// style, and renders frame after frame keep one panel layer.
TEST(BrennetDialog, AnOpenedDialogIsDrawnWithTheBrennetPanel) {
  // Declared outside the window's closures, because the content builder creates the state only
  // when the dialog opens and the checks below read it afterwards.
  std::shared_ptr<headless::dialog::DialogContentState> state;
  headless::test::OverlayWindow w([&](dore::Window&, dore::App&) {
    return dore::into_any_element(
        headless::popover::PopoverRoot<headless::dialog::DialogContent>::new_center()
            .trigger(dore::div().size(50, 20))
            .content(
                [&](dore::Window&, dore::App& app) -> std::optional<dore::Entity<headless::dialog::DialogContent>> {
                  state = std::make_shared<headless::dialog::DialogContentState>();
                  state->width = dore::RelativeLength::pixels(200);
                  state->size = 1;
                  return headless::dialog::DialogContent::create(
                      state, headless::popover::PopoverContentState::create(app), app);
                },
                &dialog_view));
  });
  // The point lies within the 50 by 20 trigger, so the click opens the dialog.
  w.click(10, 10);
  // Time moves on in two steps so that the open dialog renders more than once; a layer added per
  // render would then show up in the count below.
  w.advance(200ms);
  w.advance(200ms);
  // Fatal checks, since the lines after them dereference both pointers. A null state means that
  // the builder never ran.
  ASSERT_TRUE(state);
  ASSERT_TRUE(state->refinements);
  EXPECT_EQ(state->refinements->size(), 1u);
  EXPECT_EQ(state->center_px, dore::px(16));
  const dore::Quad* panel = nullptr;
  for (const dore::Quad& quad : w.scene().quads()) {
    // The panel is recognised by its white fill together with the width of 200 set in the builder.
    // If several quads match, the last one is kept.
    if (quad.fill.color == dore::Hsla::white() && quad.bounds.size.width.value == 200) panel = &quad;
  }
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->corner_radii.top_left.value, 8);
  // Size 1 pads by 16, read here from the composed list to show that the layer in the state
  // carries the style.
  EXPECT_EQ(rel(headless::composed(state->refinements).padding.left), 16);
  EXPECT_FALSE(w.scene().shadows().empty());
}

}  // namespace
}  // namespace brennet::dialog
