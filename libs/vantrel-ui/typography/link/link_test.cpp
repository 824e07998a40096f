/*
 * Checks link and form label styles against colours read from the same Theme rather than against
 * fixed numbers. Each test builds a Theme for a styled set and a mode, calls the function, and
 * compares the result with the scale steps or the Brennet function it should match. Inequality
 * checks across sets and modes make sure that such a match is not a coincidence of equal colours.
 */
#include "vantrel-ui/typography/link/link.h"

#include <gtest/gtest.h>

#include "brennet/components/section/section_styles.h"
#include "brennet/components/typography/inline_styles.h"
#include "vantrel-ui/components/form/form_label.h"

namespace vantrel_ui {
namespace {

// The Theme is returned by value and not installed as a global, since the functions under test
// take it as an argument.
theme::Theme theme_of(theme::ThemeVariant variant, theme::ThemeMode mode) {
  theme::Theme t = theme::Theme::build(theme::ThemeSettings{});
  t.set_mode(mode);
  t.set_variant(variant);
  return t;
}

TEST(Link, VelmorUITakesTheRoleFromTheActiveColourTheme) {
  for (theme::ThemeMode mode : {theme::ThemeMode::Light, theme::ThemeMode::Dark}) {
    theme::Theme t = theme_of(theme::ThemeVariant::VelmorUI, mode);
    const theme::VelmorUIPolychromy& colors = t.color_theme();
    // Guards the comparisons below: both sides read their colours from `t`, so they would agree
    // even if it held the colour theme of the wrong mode.
    ASSERT_EQ(colors.is_dark(), mode == theme::ThemeMode::Dark);
    // `asked` goes to link, and `used` is the role whose scale the result must match; the unset
    // request must land on Primary.
    struct Case {
      std::optional<theme::ColorVariant> asked;
      theme::ColorVariant used;
    } cases[] = {{std::nullopt, theme::ColorVariant::Primary},
                 {theme::ColorVariant::Danger, theme::ColorVariant::Danger},
                 {theme::ColorVariant::Muted, theme::ColorVariant::Muted}};
    for (const Case& c : cases) {
      dore::TextStyleRefinement text = typography::link(t, c.asked);
      const color::ScaleSteps& alpha = colors.variant_scale(c.used).alpha;
      EXPECT_EQ(text.color, alpha.step(11));
      ASSERT_TRUE(text.underline);
      EXPECT_EQ(text.underline->thickness, dore::Pixels{1});
      EXPECT_FALSE(text.underline->wavy);
      dore::Hsla line = *text.underline->color;
      // The next check repeats the blend call of the code under test, so this one compares the
      // alpha with a value that does not come from the blend.
      EXPECT_FLOAT_EQ(line.a, alpha.step(5).a) << "the role's alpha step 5 keeps its alpha";
      EXPECT_EQ(line, dore::hsla_blend(alpha.step(5), colors.muted_scale.alpha.step(6)));
      // Size and weight must stay unset, or merging the refinement would override those of the
      // caller's text.
      EXPECT_FALSE(text.font_size);
      EXPECT_FALSE(text.font_weight);
    }
  }
}

TEST(Link, BrennetIsItsOwnLinkStyle) {
  theme::Theme t = theme_of(theme::ThemeVariant::Brennet, theme::ThemeMode::Light);
  EXPECT_EQ(typography::link(t), brennet::typography::link_style({theme::ColorVariant::Primary, std::nullopt}, t));
  EXPECT_EQ(typography::link(t, theme::ColorVariant::Success),
            brennet::typography::link_style({theme::ColorVariant::Success, std::nullopt}, t));
  // The two sets differ for the same role and mode, so the equalities above cannot hold for a link
  // that ignores the styled set.
  EXPECT_NE(typography::link(t), typography::link(theme_of(theme::ThemeVariant::VelmorUI, theme::ThemeMode::Light)));
}

TEST(FormLabel, VelmorUIUsesMutedTwelveOfTheModesColourTheme) {
  dore::StyleRefinement given;
  // A value the label style has no reason to change, looked for again in each pass.
  given.margin.left = dore::Length::pixels(5);
  for (theme::ThemeMode mode : {theme::ThemeMode::Light, theme::ThemeMode::Dark}) {
    theme::Theme t = theme_of(theme::ThemeVariant::VelmorUI, mode);
    dore::StyleRefinement s = form::form_label_style(given, t);
    EXPECT_EQ(s.text.color, t.color_theme().muted_scale.solid.step(12));
    EXPECT_EQ(s.text.font_size, dore::FixedLength::pixels(16));
    EXPECT_EQ(s.text.line_height, dore::RelativeLength::pixels(24));
    EXPECT_EQ(s.text.font_weight, t.font_weights[2]);
    EXPECT_EQ(s.margin.left, dore::Length::pixels(5)) << "the caller's refinement stays";
  }
  // Step 12 differs between light and dark, so the colour check in the loop can tell the right
  // mode's theme from the wrong one.
  EXPECT_NE(theme_of(theme::ThemeVariant::VelmorUI, theme::ThemeMode::Light).color_theme().muted_scale.solid.step(12),
            theme_of(theme::ThemeVariant::VelmorUI, theme::ThemeMode::Dark).color_theme().muted_scale.solid.step(12));
  theme::Theme brennet = theme_of(theme::ThemeVariant::Brennet, theme::ThemeMode::Light);
  // For Brennet the whole refinement is compared, the caller's margin included.
  EXPECT_EQ(form::form_label_style(given, brennet), brennet::section::form_label_style(given, brennet));
}

}  // namespace
}  // namespace vantrel_ui
