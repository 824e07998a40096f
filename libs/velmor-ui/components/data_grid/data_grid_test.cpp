/*
 * Compares the layers made for the grid's frame, rows and cells with the theme they were built
 * from. The first test fixes the radius setting and varies the light and dark mode; the second
 * varies the radius and then the scaling. Fonts, padding and line widths are checked as plain
 * numbers, colours as values read from the theme.
 */
#include "velmor-ui/components/data_grid/data_grid.h"

#include <cmath>

#include <gtest/gtest.h>

#include "headless/components/presets/style_values.h"
#include "velmor-ui/test_support/velmor_theme.h"

namespace velmor_ui::data_grid {
namespace {

using dore::FixedLength;
using dore::RelativeLength;
using headless::presets::inset_shadow;
using theme::Radius;
using theme::RadiusKind;

TEST(VelmorUIDataGrid, TheLayersTakeTheColourThemeOfTheMode) {
  for (bool dark : {false, true}) {
    SCOPED_TRACE(testing::Message() << "dark " << dark);
    theme::Theme theme = test::velmor_theme(dark);
    // Picks the colour theme by field and not through color_theme(), so the test also catches the
    // grid reading the wrong mode's colours.
    const theme::VelmorUIPolychromy& p = dark ? theme.dark_color_theme : theme.light_color_theme;
    ASSERT_EQ(p.is_dark(), dark);
    DataGridLayers l = data_grid_layers({}, theme);
    // Rows are expected to draw their line as an inset shadow, while the frame and the cells use
    // border widths.
    const std::vector<dore::BoxShadow> line{inset_shadow(0, p.border, 0, -1, 0)};
    const FixedLength one = FixedLength::pixels(1);
    const RelativeLength pad = RelativeLength::pixels(12);

    EXPECT_EQ(l.frame.border_widths, (dore::EdgesRefinement<FixedLength>{one, one, one, one}));
    EXPECT_EQ(l.frame.border_color, p.border);
    EXPECT_EQ(l.head_row.text.font_weight, dore::FontWeight{600});
    EXPECT_EQ(l.head_row.text.font_size, FixedLength::pixels(16));
    EXPECT_EQ(l.head_row.text.line_height, RelativeLength::pixels(24));
    EXPECT_EQ(l.head_row.text.color, p.foreground);
    EXPECT_EQ(l.head_row.background, dore::Background(p.muted_scale.solid.step(3)));
    EXPECT_EQ(l.head_row.box_shadow, line);
    EXPECT_EQ(l.head_cell.padding, (dore::EdgesRefinement<RelativeLength>{pad, pad, pad, pad}));
    // A cell sets just one of its four edges; the others stay unset, which is different from a
    // width of zero.
    EXPECT_EQ(l.head_cell.border_widths,
              (dore::EdgesRefinement<FixedLength>{std::nullopt, one, std::nullopt, std::nullopt}));
    EXPECT_EQ(l.head_cell.border_color, p.border);
    EXPECT_EQ(l.body_row.text.color, p.foreground);
    EXPECT_EQ(l.body_row.text.font_size, FixedLength::pixels(16));
    EXPECT_EQ(l.body_row.box_shadow, line);
    // Body cells pad two opposite edges and leave the other two unset, unlike head cells, which
    // pad all four.
    EXPECT_EQ(l.body_cell.padding, (dore::EdgesRefinement<RelativeLength>{std::nullopt, pad, std::nullopt, pad}));
    EXPECT_EQ(l.body_cell.border_widths,
              (dore::EdgesRefinement<FixedLength>{std::nullopt, one, std::nullopt, std::nullopt}));
    EXPECT_EQ(l.body_cell.border_color, p.border);
  }
  // The two modes draw different lines.
  EXPECT_NE(test::velmor_theme(false).light_color_theme.border, test::velmor_theme(true).dark_color_theme.border);
}

// The base step is 16, so Small halves it to 8 and Large doubles it to 32. Theme takes the theme's
// own radius setting, which here gives the same 16 as Medium.
TEST(VelmorUIDataGrid, FrameCornersFollowTheRadiusSetting) {
  theme::Theme theme = test::velmor_theme();
  float largest = std::numeric_limits<float>::max();
  struct Case {
    Radius radius;
    float corner;
  } cases[] = {
      {Radius::of(RadiusKind::None), 0},   {Radius::of(RadiusKind::Small), 8},  {Radius::of(RadiusKind::Medium), 16},
      {Radius::of(RadiusKind::Large), 32}, {Radius::of(RadiusKind::Theme), 16}, {Radius::of(RadiusKind::Full), largest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "radius kind " << int(c.radius.kind));
    DataGridLayers l = data_grid_layers({c.radius}, theme);
    // Checked first because the next line dereferences the optional corner.
    ASSERT_TRUE(l.frame.corner_radii.top_left);
    float corner = l.frame.corner_radii.top_left->value;
    // Full stays finite: the largest float, not the largest float times 16.
    EXPECT_TRUE(std::isfinite(corner));
    EXPECT_EQ(corner, c.corner);
    // Compares the opposite corner as well, so a radius applied to the top left alone would fail.
    EXPECT_EQ(l.frame.corner_radii.bottom_right, l.frame.corner_radii.top_left);
  }
  // The scaling multiplies the radius step.
  theme::ThemeSettings settings;
  settings.variant = theme::ThemeVariant::VelmorUI;
  settings.scaling = 1.5f;
  // Scaling turns the step of 16 into 24, which Large doubles to 48; the cell padding of 12 grows
  // to 18 in the same way.
  DataGridLayers large = data_grid_layers({Radius::of(RadiusKind::Large)}, theme::Theme::build(settings));
  EXPECT_EQ(large.frame.corner_radii.top_left, FixedLength::pixels(48));
  EXPECT_EQ(large.head_cell.padding.top, RelativeLength::pixels(18));
}

}  // namespace
}  // namespace velmor_ui::data_grid
