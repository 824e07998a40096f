/*
 * Checks the typography builders against literal pixel sizes, weights and accent colours. Most
 * cases start from an empty style and the shared light Theme; the scaling case builds its own
 * Theme. The sentinel bytes are tested too, because they must leave a style untouched.
 */
#include "brennet/components/typography/typography.h"

#include <gtest/gtest.h>

#include "brennet/test_support/brennet_theme.h"
#include "headless/test_support/scale_colours.h"

namespace brennet::typography {
namespace {

const theme::Theme& light() { return test::light_theme(); }

TEST(BrennetTypography, TextSizesByStepAndScaling) {
  // Indexed by the size byte, so entry 0 belongs to size 1.
  const float font[] = {12, 14, 16, 18, 20, 24, 28, 35, 60};
  const float line[] = {16, 20, 24, 26, 28, 30, 36, 40, 60};
  for (std::uint8_t size = 0; size < kNoTextSize; ++size) {
    SCOPED_TRACE(testing::Message() << "size byte " << int(size));
    dore::StyleRefinement s = text_size_style({}, size, light());
    EXPECT_EQ(s.text.font_size, dore::FixedLength::pixels(font[size]));
    EXPECT_EQ(s.text.line_height, dore::RelativeLength::pixels(line[size]));
  }
  // A style that already has a font size shows that the sentinel neither overwrites nor clears it.
  dore::StyleRefinement kept;
  kept.text.font_size = dore::FixedLength::pixels(7);
  EXPECT_EQ(text_size_style(kept, kNoTextSize, light()), kept) << "no size leaves the style as it was";

  theme::ThemeSettings settings;
  settings.scaling = 1.25f;
  theme::Theme scaled = theme::Theme::build(settings);
  // Size 1 is 12/16 unscaled, so at 1.25 it becomes 15/20.
  dore::StyleRefinement s = text_size_style({}, 0, scaled);
  EXPECT_EQ(s.text.font_size, dore::FixedLength::pixels(15));
  EXPECT_EQ(s.text.line_height, dore::RelativeLength::pixels(20));
  EXPECT_EQ(font_weight_style({}, 3, scaled).text.font_weight, dore::FontWeight{700}) << "weights do not scale";
}

TEST(BrennetTypography, WeightsSkipSemibold) {
  const float weights[] = {300, 400, 500, 700};
  for (std::uint8_t w = 0; w < kNoFontWeight; ++w) {
    EXPECT_EQ(font_weight_style({}, w, light()).text.font_weight, dore::FontWeight{weights[w]});
  }
  // Starting from an empty style, the no-weight byte must leave the field unset rather than fall
  // back to regular.
  EXPECT_FALSE(font_weight_style({}, kNoFontWeight, light()).text.font_weight);
}

TEST(BrennetTypography, AccentTextColour) {
  EXPECT_EQ(text_color_style({}, theme::AccentColor::Tomato, light()).text.color, headless::test::alpha("Tomato", 11));
  // Indigo is expected because the shared Theme is built from default settings, whose primary
  // accent it is.
  EXPECT_EQ(text_color_style({}, theme::AccentColor::None, light()).text.color, headless::test::alpha("Indigo", 11))
      << "no accent: the primary accent's";
}

}  // namespace
}  // namespace brennet::typography
