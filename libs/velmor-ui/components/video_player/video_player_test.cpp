/*
 * Checks the two control buttons the shared player makes from VelmorUIVideoPlayer's look, in Light
 * and Dark. Both go through the same checks of settings, icon and composed style, and at the end
 * their element ids are compared, since one id for both would make them the same element to the
 * window.
 */
#include "velmor-ui/components/video_player/video_player.h"

#include <gtest/gtest.h>

#include "headless/components/xhelper/style_list.h"
#include "velmor-ui/test_support/velmor_theme.h"

namespace velmor_ui::video_player {
namespace {

TEST(VelmorUIVideoPlayer, PlayAndPauseAreRoundMutedButtonsOfTheirOwnInBothModes) {
  for (bool dark : {false, true}) {
    SCOPED_TRACE(testing::Message() << "dark " << dark);
    theme::Theme theme = test::velmor_theme(dark);
    headless::button::Button play = VideoPlayer::play_button(theme);
    headless::button::Button pause = VideoPlayer::pause_button(theme);
    for (headless::button::Button* b : {&play, &pause}) {
      EXPECT_EQ(b->settings.size, 3);
      EXPECT_EQ(b->settings.radius, theme::Radius::of(theme::RadiusKind::Full));
      // Left as the record makes them.
      EXPECT_EQ(b->settings.color_variant, theme::ColorVariant::Muted);
      EXPECT_EQ(b->settings.variant, headless::button::ButtonVariant::Solid);
      // Stops the test here when the count is wrong, because the next step reads the first child.
      ASSERT_EQ(b->children.size(), 1u);
      // The icon has its size: an unsized one is laid out at zero size and draws nothing.
      const dore::Svg* icon = b->children[0].downcast<dore::Svg>();
      // The downcast gives null when the child is not an Svg, and the lines below dereference it.
      ASSERT_NE(icon, nullptr);
      EXPECT_EQ(icon->interactivity.styles.base_style.size.width, dore::Length::pixels(20));
      EXPECT_EQ(icon->interactivity.styles.base_style.size.height, dore::Length::pixels(20));
      dore::StyleRefinement s = headless::composed(b->style);
      EXPECT_EQ(s.min_size.height, dore::Length::pixels(40));
      EXPECT_EQ(s.min_size.width, dore::Length::pixels(40));
      EXPECT_EQ(s.background, dore::Background(theme.color_theme().variant_color(theme::ColorVariant::Muted)));
      // Half of the 40 pixel minimum size, so the Full radius makes a circle.
      EXPECT_EQ(s.corner_radii.top_left, dore::FixedLength::pixels(20));
    }
    EXPECT_NE(play.inner().interactivity.element_id, pause.inner().interactivity.element_id);
  }
}

}  // namespace
}  // namespace velmor_ui::video_player
