/*
 * Checks the contrast measure, the ramp and both forms of the scale. The scale tests don't compare
 * against stored colours: they measure each solid step's contrast again, and paint each alpha step
 * back over the mode's background to compare it with the solid step. The parameterised cases run
 * once for Light and once for Dark, while the plain ones name their mode.
 */
#include "theme/compute_color_scale/compute_color_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "color/hex/hex.h"

namespace theme {
namespace {

dore::Hsla hsla(std::string_view text) { return dore::rgba_to_hsla(color::try_from_hex(text).value()); }

// Passing `bg.r` as `base_v` works because both backgrounds are neutral, so one channel gives
// their lightness: 1 for Light, 0.067 for Dark. The second is below 0.5 and selects the dark
// convention.
float contrast_against(const dore::Hsla& step, ThemeMode mode) {
  dore::Rgba bg = scale_background(mode);
  return contrast_ratio(dore::hsla_to_rgba(step), bg, bg.r);
}

TEST(ContrastRatio, SignFollowsTheSideTheScaleGoes) {
  dore::Rgba white{1, 1, 1, 1}, black{0, 0, 0, 1};
  // Black on white is (1 + 0.05) / (0 + 0.05) = 21, the largest ratio there is.
  EXPECT_NEAR(contrast_ratio(black, white, 1), 21, 1e-4);
  EXPECT_NEAR(contrast_ratio(white, white, 1), 1, 1e-6);
  dore::Rgba dark_bg = scale_background(ThemeMode::Dark);
  EXPECT_NEAR(contrast_ratio(white, dark_bg, dark_bg.r), 1.05f / (relative_luminance(0.067f, 0.067f, 0.067f) + 0.05f),
              1e-4);
  // Black is darker than the dark background, the side the dark scale does not go toward, so the
  // sign turns negative.
  EXPECT_LT(contrast_ratio(black, dark_bg, dark_bg.r), 0);
  // With equal channels the three weights add up to 1, which leaves the linearised value of 0.5
  // itself.
  EXPECT_NEAR(relative_luminance(0.5f, 0.5f, 0.5f), 0.21404f, 1e-4);
}

TEST(ColorRamp, KeyPositionComesFromTheOklabLightness) {
  EXPECT_NEAR(oklab_lightness({1, 1, 1, 1}), 1, 1e-4);
  EXPECT_NEAR(oklab_lightness({0, 0, 0, 1}), 0, 1e-6);
  // White sits on the white stop: the zero-length first segment leaves a white-to-black ramp.
  ColorRamp white = ColorRamp::through({1, 1, 1, 1});
  // The position is 3000 × (1 - L), so a lightness error of 1e-4 already moves it by 0.3; hence
  // the wide tolerance.
  EXPECT_NEAR(white.positions[1], 0, 0.5f);
  dore::Rgba middle = white.at(1500);
  EXPECT_NEAR(middle.r, 0.5f, 1e-3);
  EXPECT_EQ(middle.a, 1);
  ColorRamp black = ColorRamp::through({0, 0, 0, 1});
  EXPECT_EQ(black.positions[1], 3000);
  // Out of range positions clamp to the ends.
  ColorRamp blue = ColorRamp::through({0, 0, 1, 0.5f});
  EXPECT_EQ(blue.at(-5), (dore::Rgba{1, 1, 1, 1}));
  EXPECT_EQ(blue.at(4000), (dore::Rgba{0, 0, 0, 1}));
  // The seed's alpha of 0.5 must not reach the ramp: the colour comes back at its own position
  // with alpha 1.
  EXPECT_EQ(blue.at(blue.positions[1]), (dore::Rgba{0, 0, 1, 1}));
}

class LeonardoScale : public ::testing::TestWithParam<ThemeMode> {};

TEST_P(LeonardoScale, EachStepReachesItsTargetContrast) {
  ThemeMode mode = GetParam();
  // One seed is half transparent (alpha 0x80), so the opacity check below also covers input that
  // isn't opaque.
  for (std::string_view seed : {"#0060deff", "#d21f07ff", "#ffc600ff", "#30d15880", "#808080ff"}) {
    color::ScaleSteps steps = compute_color_scale_from_leonardo(hsla(seed), mode);
    for (std::size_t n = 0; n < 12; ++n) {
      // The expected contrast lies 0.005 above the table's value. For step 1 that is 1.045, and
      // the tolerance accepts 1.034 to 1.056.
      float target = kTargetContrastRatios[n] + 0.005f;
      EXPECT_NEAR(contrast_against(steps.colors[n], mode), target, 0.011f) << seed << " step " << n + 1;
      EXPECT_EQ(steps.colors[n].a, 1) << seed << " step " << n + 1;
    }
  }
}

TEST_P(LeonardoScale, AlphaStepsPaintedOverTheBackgroundGiveTheSolidSteps) {
  ThemeMode mode = GetParam();
  dore::Rgba bg = scale_background(mode);
  for (std::string_view seed : {"#0060deff", "#b59a00ff", "#ff5257ff"}) {
    color::ScaleSteps solid = compute_color_scale_from_leonardo(hsla(seed), mode);
    color::ScaleSteps alpha = compute_alpha_scale_from_leonardo(hsla(seed), mode);
    for (std::size_t n = 0; n < 12; ++n) {
      dore::Rgba s = dore::hsla_to_rgba(solid.colors[n]);
      dore::Rgba a = dore::hsla_to_rgba(alpha.colors[n]);
      // A solid channel darker than what the background leaves through cannot be reached: the
      // alpha colour's channel clamps to 0 there.
      auto painted = [&](float alpha_channel, float under) { return alpha_channel * a.a + under * (1 - a.a); };
      // Over Dark, a solid channel of 0 painted at alpha 0.5 still shows 0.067 × 0.5 = 0.0335, so
      // that is the value to expect there instead of 0.
      auto reachable = [&](float solid_channel, float under) { return std::max(solid_channel, under * (1 - a.a)); };
      EXPECT_NEAR(painted(a.r, bg.r), reachable(s.r, bg.r), 2e-3) << seed << " step " << n + 1;
      EXPECT_NEAR(painted(a.g, bg.g), reachable(s.g, bg.g), 2e-3) << seed << " step " << n + 1;
      EXPECT_NEAR(painted(a.b, bg.b), reachable(s.b, bg.b), 2e-3) << seed << " step " << n + 1;
    }
  }
}

// The TEST_P cases get their modes from here and don't run without it.
INSTANTIATE_TEST_SUITE_P(BothModes, LeonardoScale, ::testing::Values(ThemeMode::Light, ThemeMode::Dark));

TEST(LeonardoScale, LightStepsRunFromNearWhiteToDarkAndDarkStepsTheOtherWay) {
  color::ScaleSteps light = compute_color_scale_from_leonardo(hsla("#0060deff"), ThemeMode::Light);
  EXPECT_GT(light.step(1).l, 0.9f);
  EXPECT_LT(light.step(12).l, 0.25f);
  color::ScaleSteps dark = compute_color_scale_from_leonardo(hsla("#0060deff"), ThemeMode::Dark);
  EXPECT_LT(dark.step(1).l, 0.2f);
  EXPECT_GT(dark.step(12).l, 0.8f);
}

TEST(AlphaOverBackground, WhiteOnLightIsTransparentBlackAndDarkerChannelsAddNothing) {
  color::ScaleSteps solid;
  solid.colors.fill(dore::Hsla::white());
  // White equals the Light background in each channel, so nothing has to be painted and the alpha
  // is 0.
  EXPECT_EQ(alpha_scale_over_background(solid, ThemeMode::Light).step(1), dore::Hsla::transparent_black());
  // Over the dark background a channel below 0.067 gives no alpha: only green and blue count.
  solid.colors[0] = dore::rgba_to_hsla({0.01f, 0.5f, 0.3f, 1});
  dore::Rgba a = dore::hsla_to_rgba(alpha_scale_over_background(solid, ThemeMode::Dark).step(1));
  // Green needs (0.5 - 0.067) / 0.933, about 0.464, and blue about 0.25. The larger need sets the
  // alpha for the whole colour.
  EXPECT_NEAR(a.a, (0.5f - 0.067f) / (1 - 0.067f), 1e-5);
  EXPECT_EQ(a.r, 0);
}

}  // namespace
}  // namespace theme
