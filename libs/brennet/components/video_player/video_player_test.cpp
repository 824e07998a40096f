/*
 * Builds the play and pause buttons from Themes at two scalings and inspects the finished records.
 * It checks the settings, the single icon child, the composed style and the separate element ids,
 * so both the look's settings and the rendering step are covered.
 */
#include "brennet/components/video_player/video_player.h"

#include <gtest/gtest.h>

#include "brennet/test_support/brennet_theme.h"
#include "headless/components/xhelper/style_list.h"
#include "headless/test_support/scale_colours.h"

namespace brennet::video_player {
namespace {

using headless::test::solid;

TEST(BrennetVideoPlayer, PlayAndPauseAreRoundPrimarySolidButtonsOfTheirOwn) {
  // The second scaling shows that sizes follow the Theme: the icon goes from 20 to 30 px and the
  // button from 40 to 60 px.
  for (float scaling : {1.0f, 1.5f}) {
    SCOPED_TRACE(testing::Message() << "scaling " << scaling);
    theme::ThemeSettings settings;
    settings.scaling = scaling;
    theme::Theme theme = theme::Theme::build(settings);
    headless::button::Button play = VideoPlayer::play_button(theme);
    headless::button::Button pause = VideoPlayer::pause_button(theme);
    for (headless::button::Button* b : {&play, &pause}) {
      EXPECT_EQ(b->settings.size, 3);
      EXPECT_EQ(b->settings.radius, theme::Radius::of(theme::RadiusKind::Full));
      EXPECT_EQ(b->settings.color_variant, theme::ColorVariant::Primary);
      EXPECT_EQ(b->settings.variant, headless::button::ButtonVariant::Solid);
      // Fatal on failure, since the next step reads the first child.
      ASSERT_EQ(b->children.size(), 1u);
      // The icon has its size: an unsized one is laid out at zero size and draws nothing.
      const dore::Svg* icon = b->children[0].downcast<dore::Svg>();
      // The downcast gives null when the child is not an Svg, so this stops the test before the
      // pointer is used.
      ASSERT_NE(icon, nullptr);
      EXPECT_EQ(icon->interactivity.styles.base_style.size.width, dore::Length::pixels(20 * scaling));
      EXPECT_EQ(icon->interactivity.styles.base_style.size.height, dore::Length::pixels(20 * scaling));
      dore::StyleRefinement s = headless::composed(b->style);
      EXPECT_EQ(s.min_size.height, dore::Length::pixels(40 * scaling));
      EXPECT_EQ(s.min_size.width, dore::Length::pixels(40 * scaling));  // square: the icon is its only child
      EXPECT_EQ(s.background, dore::Background(solid("Indigo", 9)));
      // Round, and finite: half the height.
      EXPECT_EQ(s.corner_radii.top_left, dore::FixedLength::pixels(20 * scaling));
    }
    // The two buttons must stay distinct elements even though they share all their settings.
    EXPECT_NE(play.inner().interactivity.element_id, pause.inner().interactivity.element_id);
  }
}

}  // namespace
}  // namespace brennet::video_player
