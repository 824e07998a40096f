/*
 * Checks the accessors of a built colour theme on themes whose colours all differ, so that an
 * accessor reading the wrong member gives a visibly wrong value. distinct makes such a theme for
 * either mode through from_base, which means the scales are the computed ones. The tests cover the
 * choice by variant, the alpha and lightness arithmetic, the shadow levels and what a copy shares.
 */
#include "theme/velmor_ui/velmor_ui_polychromy.h"

#include <gtest/gtest.h>

#include "theme/compute_color_scale/compute_color_scale.h"

namespace theme::velmor_ui {
namespace {

// A colour theme whose 104 colours all differ (hue by position), made for `mode`.
VelmorUIPolychromy distinct(ThemeMode mode) {
  VelmorUIPolychromyBase base;
  base.name = dore::SharedString("Distinct");
  base.theme_mode = mode;
  int position = 0;
// Hues run from 1/128 to 104/128, about 0.81, and so stay below a full turn where two could
// coincide. The alpha of 0.8 is not 1, which lets the soft colour test tell a fraction of the
// alpha from a fixed value.
#define VELMOR_UI_TEST_SET(member) base.member = dore::Hsla{++position / 128.0f, 0.5f, 0.5f, 0.8f};
  VELMOR_UI_POLYCHROMY_COLORS(VELMOR_UI_TEST_SET)
#undef VELMOR_UI_TEST_SET
  return VelmorUIPolychromy::from_base(std::move(base));
}

TEST(PolychromyAccessors, VariantsPickTheirColoursAndScales) {
  const VelmorUIPolychromy t = distinct(ThemeMode::Light);
  using V = ColorVariant;
  // One variant with the answer expected from each accessor. The scale is a pointer into the theme
  // under test, so the theme must outlive the rows.
  struct Row {
    V variant;
    const color::ScalePair* scale;
    dore::Hsla color, text, border, hover, active;
  };
  // Secondary and Muted are the irregular rows: their colours come from `accent` and `secondary`,
  // while their scales are secondary_scale and muted_scale.
  const std::vector<Row> rows = {
      {V::Primary, &t.primary_scale, t.primary, t.primary, t.primary, t.primary_hover, t.primary_active},
      {V::Secondary, &t.secondary_scale, t.accent, t.accent_foreground, t.accent, t.lightness_step_hover(t.accent),
       t.lightness_step_active(t.accent)},
      {V::Muted, &t.muted_scale, t.secondary, t.secondary_foreground, t.border, t.secondary_hover, t.secondary_active},
      {V::Link, &t.link_scale, t.link, t.link, t.link, t.link_hover, t.link_active},
      {V::Success, &t.success_scale, t.success, t.success, t.success, t.success_hover, t.success_active},
      {V::Warning, &t.warning_scale, t.warning, t.warning, t.warning, t.warning_hover, t.warning_active},
      {V::Danger, &t.danger_scale, t.danger, t.danger, t.danger, t.danger_hover, t.danger_active},
  };
  for (const Row& row : rows) {
    // Compares addresses, so the accessor must return the theme's own member and not an equal
    // scale held elsewhere.
    EXPECT_EQ(&t.variant_scale(row.variant), row.scale) << name(row.variant);
    EXPECT_EQ(t.variant_color(row.variant), row.color) << name(row.variant);
    EXPECT_EQ(t.variant_text_color(row.variant), row.text) << name(row.variant);
    EXPECT_EQ(t.variant_border_color(row.variant), row.border) << name(row.variant);
    EXPECT_EQ(t.hover_color(row.variant), row.hover) << name(row.variant);
    EXPECT_EQ(t.active_color(row.variant), row.active) << name(row.variant);
  }
  // Secondary's scale is computed from `secondary`, not from `accent`.
  EXPECT_EQ(t.secondary_scale.solid, compute_color_scale_from_leonardo(t.secondary, ThemeMode::Light));
}

TEST(PolychromyAccessors, SoftColoursKeepPartOfTheAlpha) {
  const VelmorUIPolychromy t = distinct(ThemeMode::Dark);
  // The starting alpha is 0.8: a tenth of it is 0.08, and the 60 % kept for Secondary and Muted is
  // 0.48.
  EXPECT_FLOAT_EQ(t.soft_color(ColorVariant::Primary).a, 0.08f);
  EXPECT_FLOAT_EQ(t.soft_color(ColorVariant::Danger).a, 0.08f);
  EXPECT_FLOAT_EQ(t.soft_color(ColorVariant::Secondary).a, 0.48f);
  EXPECT_FLOAT_EQ(t.soft_color(ColorVariant::Muted).a, 0.48f);
  // Hues are unique here, so this shows that soft Muted starts from `secondary` and not from
  // `muted`.
  EXPECT_EQ(t.soft_color(ColorVariant::Muted).h, t.secondary.h);
  EXPECT_EQ(t.soft_hover_color(ColorVariant::Link), t.lightness_step_hover(t.soft_color(ColorVariant::Link)));
  EXPECT_EQ(t.soft_active_color(ColorVariant::Link), t.lightness_step_active(t.soft_color(ColorVariant::Link)));
}

TEST(PolychromyAccessors, LightnessStepsFollowTheThemesMode) {
  // A lightness of 0.5 makes the relative steps easy to tell from absolute ones: +0.05 gives 0.5 ×
  // 1.05 = 0.525, where plain addition would give 0.55.
  const dore::Hsla c{0.3f, 0.5f, 0.5f, 1};
  const VelmorUIPolychromy dark = distinct(ThemeMode::Dark);
  const VelmorUIPolychromy light = distinct(ThemeMode::Light);
  EXPECT_FLOAT_EQ(dark.lightness_step_active(c).l, 0.525f);
  EXPECT_FLOAT_EQ(light.lightness_step_active(c).l, 0.475f);
  // Hover moves against the active step in both modes, 0.5 × 0.9 in Dark and 0.5 × 1.1 in Light.
  EXPECT_FLOAT_EQ(dark.lightness_step_hover(c).l, 0.45f);
  EXPECT_FLOAT_EQ(light.lightness_step_hover(c).l, 0.55f);
  EXPECT_FLOAT_EQ(dark.lightness_step_strong(c).l, 0.6f);
  EXPECT_FLOAT_EQ(light.lightness_step_strong(c).l, 0.4f);
}

TEST(PolychromyAccessors, ShadowsTakeTheMutedAlphaStepsAndTheBlackAlphaScale) {
  const VelmorUIPolychromy dark = distinct(ThemeMode::Dark);
  // Calling the dark and light builders directly shows that shadows() chooses by the theme's own
  // mode.
  EXPECT_EQ(dark.shadows(), shadow_levels_dark(dark.muted_scale.alpha, color::black_alpha_scale()));
  const VelmorUIPolychromy light = distinct(ThemeMode::Light);
  ShadowLevels levels = light.shadows();
  EXPECT_EQ(levels, shadow_levels_light(light.muted_scale.alpha, color::black_alpha_scale()));
  // A tinted muted colour tints the rings.
  EXPECT_EQ(levels[1][0].color, light.muted_scale.alpha.step(3));
  // The muted colour of this theme has a saturation of 0.5, and some of it must survive into the
  // ring's colour.
  EXPECT_GT(levels[1][0].color.s, 0);
}

TEST(PolychromyAccessors, CopiesShareTheName) {
  const VelmorUIPolychromy t = distinct(ThemeMode::Dark);
  VelmorUIPolychromy copy = t;
  // Compares the pointers, because equal text would also hold for a copy that had allocated its
  // own.
  EXPECT_EQ(copy.name.data(), t.name.data());
  EXPECT_EQ(copy.link_scale, t.link_scale);
}

}  // namespace
}  // namespace theme::velmor_ui
