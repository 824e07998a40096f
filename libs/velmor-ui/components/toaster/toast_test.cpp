/*
 * Checks the toast container's style in Light and Dark: colours are compared with the Theme's own
 * scales, sizes with fixed numbers. One side or corner stands for the others, which the style sets
 * together.
 */
#include "velmor-ui/components/toaster/toast.h"

#include <gtest/gtest.h>

#include "headless/components/presets/style_values.h"
#include "velmor-ui/test_support/velmor_theme.h"

namespace velmor_ui::toaster {
namespace {

theme::Theme velmor(bool dark = false) { return test::velmor_theme(dark); }

TEST(VelmorUIToast, ContainerFollowsTheColourThemeAndKeepsItsTwoShadows) {
  // Built once outside the loop because the shadows must be the same in both modes; the comparison
  // also fixes their order.
  const dore::Hsla shade{0, 0, 0, 0.1f};
  const std::vector<dore::BoxShadow> shadows{headless::presets::outer_shadow(15, shade, 0, 10, -3),
                                             headless::presets::outer_shadow(6, shade, 0, 4, -4)};
  for (bool dark : {false, true}) {
    SCOPED_TRACE(testing::Message() << "dark " << dark);
    theme::Theme theme = velmor(dark);
    dore::StyleRefinement s = toast_container_style(theme);
    EXPECT_EQ(s.size.width, dore::Length::rems(20));
    EXPECT_EQ(s.padding.bottom, dore::RelativeLength::rems(0.5f));
    EXPECT_EQ(s.padding.right, dore::RelativeLength::rems(1));
    EXPECT_EQ(s.border_widths.left, dore::FixedLength::pixels(1));
    EXPECT_EQ(s.border_color, theme.color_theme().gray_scale.solid.step(6));
    // The style takes entry 3 of the Theme's radii, which is 8 pixels with the settings the test
    // Theme is built from.
    EXPECT_EQ(s.corner_radii.bottom_left, dore::FixedLength::pixels(8));
    EXPECT_EQ(s.corner_superellipse, 0.5f);
    EXPECT_EQ(s.background, dore::Background(theme.color_theme().muted_scale.solid.step(2)));
    EXPECT_EQ(s.box_shadow, shadows);
  }
}

}  // namespace
}  // namespace velmor_ui::toaster
