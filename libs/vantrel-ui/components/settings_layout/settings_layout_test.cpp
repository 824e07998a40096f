/*
 * Checks the three style functions against Themes built in the test, without opening a window.
 * Lengths that follow the scaling are compared at 1 and 1.25, and fixed ones are expected to stay
 * the same. Colours are checked in both variants, and the row's border in light and dark as well.
 */
#include "vantrel-ui/components/settings_layout/settings_layout.h"

#include <gtest/gtest.h>

namespace vantrel_ui::settings_layout {
namespace {

// An unset length reads as -1, which no expected value here equals, so a field that was never
// assigned fails the comparison.
float rel(const std::optional<dore::RelativeLength>& l) { return l ? l->fixed.value : -1; }

theme::Theme build(theme::ThemeVariant variant, float scaling = 1) {
  theme::ThemeSettings settings;
  settings.variant = variant;
  settings.scaling = scaling;
  return theme::Theme::build(settings);
}

TEST(SettingsLayout, PanelFillsItsParentOnTheWindowBackground) {
  for (theme::ThemeVariant variant : {theme::ThemeVariant::Brennet, theme::ThemeVariant::VelmorUI}) {
    // A scaling other than 1 is needed for the minimum width check: had 450 been scaled, it would
    // come out as 562.5.
    theme::Theme theme = build(variant, 1.25f);
    dore::StyleRefinement panel = settings_panel_style(dore::StyleRefinement{}, theme);
    EXPECT_EQ(panel.flex_direction, dore::FlexDirection::Column);
    EXPECT_EQ(panel.size.height, dore::Length::fraction_of(1.0f));
    EXPECT_EQ(panel.flex_grow, 1.0f);
    EXPECT_EQ(panel.min_size.width, dore::Length::pixels(450)) << "the minimum width does not scale";
    EXPECT_EQ(panel.background, dore::Background(theme.background_color()));
    const dore::Hsla shade{0, 0, 0, 0.1f};
    // The whole list is compared, so the number of shadows and their order count too.
    EXPECT_EQ(panel.box_shadow,
              (std::vector<dore::BoxShadow>{
                  {dore::Pixels{6}, shade, false, {dore::Pixels{0}, dore::Pixels{4}}, dore::Pixels{-1}},
                  {dore::Pixels{4}, shade, false, {dore::Pixels{0}, dore::Pixels{2}}, dore::Pixels{-2}}}));
  }
}

TEST(SettingsLayout, BodyAndRowSpacingFollowTheScaling) {
  // The second case is the first times 1.25, for example a row gap of 12 becoming 15.
  struct Case {
    float scaling, body_v, body_h, body_gap, row_v, row_gap;
  } cases[] = {{1, 16, 32, 8, 16, 12}, {1.25f, 20, 40, 10, 20, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scaling " << c.scaling);
    theme::Theme theme = build(theme::ThemeVariant::Brennet, c.scaling);
    dore::Div body = settings_body_style(dore::div(), theme);
    EXPECT_EQ(body.style().max_size.width, dore::Length::rems(64));
    EXPECT_EQ(body.style().size.width, dore::Length::fraction_of(1.0f));
    EXPECT_EQ(body.style().align_items, dore::AlignItems::FlexStart);
    EXPECT_FLOAT_EQ(rel(body.style().padding.top), c.body_v);
    EXPECT_FLOAT_EQ(rel(body.style().padding.left), c.body_h);
    EXPECT_FLOAT_EQ(rel(body.style().gap.width), c.body_gap);
    dore::Div row = settings_row_style(dore::div(), theme);
    EXPECT_FLOAT_EQ(rel(row.style().padding.top), c.row_v);
    EXPECT_FLOAT_EQ(rel(row.style().padding.bottom), c.row_v);
    EXPECT_FALSE(row.style().padding.left) << "the sides are left as they were";
    EXPECT_FLOAT_EQ(rel(row.style().gap.height), c.row_gap);
    EXPECT_EQ(row.style().border_widths.bottom, dore::FixedLength::pixels(1));
    EXPECT_FALSE(row.style().border_widths.top);
  }
}

TEST(SettingsLayout, RowBorderIsTheThemesBorderAtHalfItsAlpha) {
  for (theme::ThemeVariant variant : {theme::ThemeVariant::Brennet, theme::ThemeVariant::VelmorUI}) {
    for (bool dark : {false, true}) {
      theme::Theme theme = build(variant);
      if (dark) theme.set_mode(theme::ThemeMode::Dark);
      // Read after the mode is set, so that the expected colour belongs to the same mode as the
      // styled row.
      dore::Hsla expected = theme.border_color();
      expected.a *= 0.5f;
      EXPECT_EQ(settings_row_style(dore::div(), theme).style().border_color, expected);
    }
  }
  // Brennet's border is solid step 7 of the gray.
  theme::Theme brennet = build(theme::ThemeVariant::Brennet);
  // The loop above takes its expectation from border_color() itself and would not notice that
  // function returning another colour; this one starts from the palette.
  dore::Hsla seven = brennet.palette.gray_scale().steps.step(7);
  EXPECT_EQ(settings_row_style(dore::div(), brennet).style().border_color,
            (dore::Hsla{seven.h, seven.s, seven.l, seven.a * 0.5f}));
}

}  // namespace
}  // namespace vantrel_ui::settings_layout
