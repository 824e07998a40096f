/*
 * Checks the tooltip style through the theme, the way a drawn tooltip reaches it, and not by
 * calling the style function directly. One test runs a table of variants and modes and compares
 * both the box's layout and its colours; the other changes the variant and mode of a single theme
 * between two drawings.
 */
#include "vantrel-ui/components/tooltip/tooltip_style.h"

#include <gtest/gtest.h>

namespace vantrel_ui {
namespace {

using dore::Hsla;

// Only the variant and the callback are set; the rest of the settings keep their defaults.
theme::Theme theme_with_kit_tooltips(theme::ThemeVariant variant) {
  theme::ThemeSettings settings;
  settings.variant = variant;
  settings.tooltip_style = tooltip_style();
  return theme::Theme::build(settings);
}

// What the theme makes of a tooltip's content box, as the tooltip view asks for it.
dore::StyleRefinement drawn(const theme::Theme& theme) { return theme.style_tooltip(dore::div()).style(); }

// A missing or non-solid background gives a default Hsla, so the comparison in the test fails
// instead of std::get throwing.
Hsla background_of(const dore::StyleRefinement& style) {
  if (!style.background || !std::holds_alternative<Hsla>(*style.background)) return Hsla{};
  return std::get<Hsla>(*style.background);
}

TEST(TooltipStyle, EachStyledSetColoursTheUnstyledTooltipBoxInEitherMode) {
  struct Case {
    // A raw byte, so that the table can hold 2 and 255 as well: both must draw as variant 0 does.
    std::uint8_t variant;
    theme::ThemeMode mode;
  };
  for (Case c :
       {Case{0, theme::ThemeMode::Light}, Case{0, theme::ThemeMode::Dark}, Case{1, theme::ThemeMode::Light},
        Case{1, theme::ThemeMode::Dark}, Case{2, theme::ThemeMode::Light}, Case{255, theme::ThemeMode::Dark}}) {
    SCOPED_TRACE(testing::Message() << "variant " << int(c.variant) << " dark " << (c.mode == theme::ThemeMode::Dark));
    theme::Theme theme = theme_with_kit_tooltips(static_cast<theme::ThemeVariant>(c.variant));
    theme.set_mode(c.mode);
    const dore::StyleRefinement style = drawn(theme);

    // The unstyled box, whatever the set.
    EXPECT_EQ(style.display, dore::Display::Flex);
    EXPECT_EQ(style.flex_direction, dore::FlexDirection::Row);
    EXPECT_EQ(style.margin.top, dore::Length::rems(0.75f));
    EXPECT_EQ(style.margin.left, dore::Length::rems(0.75f));
    EXPECT_EQ(style.padding.top, dore::RelativeLength::rems(0.125f));
    EXPECT_EQ(style.padding.right, dore::RelativeLength::rems(0.5f));
    EXPECT_EQ(style.text.font_size, dore::FixedLength::rems(0.875f));
    EXPECT_EQ(style.text.white_space, dore::WhiteSpace::Nowrap);

    if (c.variant == 1) {
      // The expected theme is picked from the mode by hand, not through color_theme(), so a wrong
      // choice there would show.
      const color::ScaleSteps& muted =
          (c.mode == theme::ThemeMode::Dark ? theme.dark_color_theme : theme.light_color_theme).muted_scale.solid;
      EXPECT_EQ(background_of(style), muted.step(12));
      EXPECT_EQ(style.text.color, muted.step(1));
      EXPECT_EQ(style.corner_radii.top_left, dore::FixedLength::rems(0.25f));
      EXPECT_EQ(style.corner_radii.bottom_right, dore::FixedLength::rems(0.25f));
    } else {
      const color::ScaleSteps& gray = theme.palette.gray_scale().steps;
      EXPECT_EQ(background_of(style), gray.step(12));
      EXPECT_EQ(style.text.color, gray.step(1));
      const float corner = theme.resolve_length_b(theme::Radius::of(theme::RadiusKind::Theme)).value;
      // Without this, a radius that resolved to zero would let the two corner checks pass on
      // square corners.
      EXPECT_GT(corner, 0);
      EXPECT_EQ(style.corner_radii.top_right, dore::FixedLength::pixels(corner));
      EXPECT_EQ(style.corner_radii.bottom_left, dore::FixedLength::pixels(corner));
    }
  }
}

TEST(TooltipStyle, ATooltipDrawnAfterASetChangeIsDrawnByTheNewSet) {
  theme::Theme theme = theme_with_kit_tooltips(theme::ThemeVariant::Brennet);
  EXPECT_EQ(background_of(drawn(theme)), theme.palette.gray_scale().steps.step(12));
  // The callback is not installed again: the one put in at build time must follow the change.
  theme.set_variant(theme::ThemeVariant::VelmorUI);
  EXPECT_EQ(background_of(drawn(theme)), theme.light_color_theme.muted_scale.solid.step(12));
  // If the two colours were equal, the checks before and after the change could not tell the sets
  // apart.
  EXPECT_NE(theme.light_color_theme.muted_scale.solid.step(12), theme.palette.gray_scale().steps.step(12));
  theme.set_mode(theme::ThemeMode::Dark);
  EXPECT_EQ(background_of(drawn(theme)), theme.dark_color_theme.muted_scale.solid.step(12));
}

}  // namespace
}  // namespace vantrel_ui
