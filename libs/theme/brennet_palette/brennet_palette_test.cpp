/*
 * Compares built palettes with the default colour-scale table, which serves as the source of truth
 * for steps and alpha scales. The tests cover the scale behind each accent and variant, the
 * backgrounds and shadows of both modes, surfaces that ignore the mode, and rebuilding in place.
 * Most start from one fixed set of choices, while the variant and rebuild tests pick others so
 * that a hard-wired default would show up.
 */
#include "theme/brennet_palette/brennet_palette.h"

#include <gtest/gtest.h>

#include "color/hex/hex.h"

namespace theme {
namespace {

const color::DefaultColorScales& table() { return color::default_color_scale_table(); }

// The same choices as the default members of BrennetPalette.
BrennetPalette startup_palette(bool dark) {
  return build_brennet_palette(dark, AccentColor::Indigo, AccentColor::Cyan, GrayColor::Slate);
}

TEST(BrennetPalette, ScalesComeFromTheTableForTheMode) {
  for (bool dark : {false, true}) {
    BrennetPalette palette = startup_palette(dark);
    EXPECT_EQ(palette.dark, dark);
    for (std::size_t a = 0; a < kAccentScaleNames.size(); ++a) {
      std::string_view name = kAccentScaleNames[a];
      const color::ColorScale& source = *table().scale(name);
      // The cast needs kAccentScaleNames to follow the order of AccentColor. A shifted entry would
      // make the steps below come from a different scale than the name says.
      auto accent = static_cast<AccentColor>(a);
      const PaletteScale& scale = palette.accent_scale(accent);
      EXPECT_EQ(scale.steps, dark ? source.dark : source.light) << name;
      EXPECT_EQ(scale.alpha_steps, dark ? source.dark_alpha : source.light_alpha) << name;
      EXPECT_EQ(scale.indicator, scale.steps.step(9));
      EXPECT_EQ(scale.track, scale.steps.step(9));
      EXPECT_EQ(scale.contrast, dore::Hsla::white());
    }
    EXPECT_EQ(palette.gray_scale().steps, dark ? table().scale("Slate")->dark : table().scale("Slate")->light);
    EXPECT_EQ(palette.black_alpha, table().black_alpha);
    EXPECT_EQ(palette.white_alpha, table().white_alpha);
  }
}

TEST(BrennetPalette, VariantScalesAndAccents) {
  BrennetPalette palette = build_brennet_palette(false, AccentColor::Tomato, AccentColor::Grass, GrayColor::Sand);
  // Compares addresses, not values, so two entries that happen to hold equal colours cannot pass
  // for each other.
  auto same = [](const PaletteScale& a, const PaletteScale& b) { return &a == &b; };
  using V = ColorVariant;
  const AccentColor none = AccentColor::None;
  EXPECT_TRUE(same(palette.variant_scale(none, V::Primary), palette.accent_scale(AccentColor::Tomato)));
  EXPECT_TRUE(same(palette.variant_scale(none, V::Secondary), palette.accent_scale(AccentColor::Grass)));
  EXPECT_TRUE(same(palette.variant_scale(none, V::Muted), palette.gray_scale()));
  EXPECT_TRUE(same(palette.variant_scale(none, V::Link), palette.accent_scale(AccentColor::Blue)));
  EXPECT_TRUE(same(palette.variant_scale(none, V::Success), palette.accent_scale(AccentColor::Green)));
  EXPECT_TRUE(same(palette.variant_scale(none, V::Warning), palette.accent_scale(AccentColor::Yellow)));
  EXPECT_TRUE(same(palette.variant_scale(none, V::Danger), palette.accent_scale(AccentColor::Ruby)));
  // Red sits right beside Ruby in the palette, at index 1 against 2, so this catches a lookup that
  // is off by one.
  EXPECT_FALSE(same(palette.variant_scale(none, V::Danger), palette.accent_scale(AccentColor::Red)));
  // A given accent wins over the variant; accent Gray is the Gray scale, not the chosen gray.
  EXPECT_TRUE(same(palette.variant_scale(AccentColor::Plum, V::Danger), palette.accent_scale(AccentColor::Plum)));
  // With Sand chosen, the accent Gray still reads entry 25 while gray_scale reads entry 30.
  EXPECT_EQ(palette.accent_scale(AccentColor::Gray).steps, table().scale("Gray")->light);
  EXPECT_EQ(palette.gray_scale().steps, table().scale("Sand")->light);
  EXPECT_TRUE(same(palette.primary_scale(), palette.accent_scale(AccentColor::Tomato)));
  EXPECT_TRUE(same(palette.secondary_scale(), palette.accent_scale(AccentColor::Grass)));
}

TEST(BrennetPalette, BackgroundsFollowTheMode) {
  BrennetPalette light = startup_palette(false);
  EXPECT_EQ(light.base_background(), dore::Hsla::white());
  EXPECT_EQ(light.panel_background(), dore::Hsla::white());
  BrennetPalette dark = startup_palette(true);
  // Light mode ignores the gray for both backgrounds, whereas dark mode takes two neighbouring
  // steps of it, 1 for the base and 2 for panels.
  EXPECT_EQ(dark.base_background(), table().scale("Slate")->dark.step(1));
  EXPECT_EQ(dark.panel_background(), table().scale("Slate")->dark.step(2));
}

TEST(BrennetPalette, SurfacesKeepTheirValueInBothModes) {
  for (bool dark : {false, true}) {
    BrennetPalette palette = startup_palette(dark);
    // Tomato is the first entry and Sky the last accent scale, at 0 and 24, and Slate stands for
    // the grays. The expected values are the same literals in both passes of the loop.
    EXPECT_EQ(palette.accent_scale(AccentColor::Tomato).surface, dore::rgba_to_hsla(color::rgba(0xfff6f5cc)));
    EXPECT_EQ(palette.accent_scale(AccentColor::Sky).surface, dore::rgba_to_hsla(color::rgba(0xeef9fdcc)));
    EXPECT_EQ(palette.gray_scale().surface, dore::rgba_to_hsla(color::rgba(0xffffffcc)));
  }
}

TEST(BrennetPalette, SwitchingModeAndBackGivesTheSamePalette) {
  BrennetPalette palette = build_brennet_palette(false, AccentColor::Violet, AccentColor::Amber, GrayColor::Olive);
  // A copy is needed because the rebuilds below overwrite the same object.
  const BrennetPalette first = palette;
  build_brennet_palette(palette, true, palette.primary, palette.secondary, palette.gray);
  // Shows that the dark build really changed the palette. Without it, a rebuild that did nothing
  // would satisfy the final comparison.
  EXPECT_NE(palette, first);
  EXPECT_EQ(palette.primary, AccentColor::Violet);
  // Uses the choices stored by the dark build, so equality also proves that they survived both
  // passes.
  build_brennet_palette(palette, false, palette.primary, palette.secondary, palette.gray);
  EXPECT_EQ(palette, first);
}

TEST(BrennetPalette, ShadowsUseTheChosenGrayAndTheBlackAlphaScale) {
  BrennetPalette dark = startup_palette(true);
  // Calls the function for the mode directly, which checks that shadows() passes on the right mode
  // flag as well as the right scales.
  EXPECT_EQ(dark.shadows(), shadow_levels_dark(dark.gray_scale().alpha_steps, table().black_alpha));
  BrennetPalette light = startup_palette(false);
  EXPECT_EQ(light.shadows(), shadow_levels_light(light.gray_scale().alpha_steps, table().black_alpha));
}

TEST(BrennetPaletteDeath, AnAccentScaleNeedsAnAccent) {
  BrennetPalette palette = startup_palette(false);
  // The statement runs in a child process, whose error output must contain the message. The cast
  // discards the returned reference.
  EXPECT_DEATH((void)palette.accent_scale(AccentColor::None), "an accent scale needs an accent");
}

}  // namespace
}  // namespace theme
