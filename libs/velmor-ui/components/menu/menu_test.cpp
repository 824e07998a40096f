/*
 * Checks the menu row and menu panel styles against a test theme, calling the layer functions
 * directly without a window or app. Corner and padding sizes are compared with literal pixel
 * values, while colours are compared with the theme's own scale steps, so a palette change does
 * not break the tests but a change of step does.
 */
#include <gtest/gtest.h>

#include "velmor-ui/components/menu/menu_content.h"
#include "velmor-ui/components/menu/menu_item.h"
#include "velmor-ui/test_support/velmor_theme.h"

namespace velmor_ui::menu {
namespace {

using dore::Background;
using headless::menu::MenuItem;
using theme::ColorVariant;
using theme::RadiusKind;

theme::Theme velmor(bool dark = false) { return test::velmor_theme(dark); }
// An unset corner reads as -1, which no expected value uses, so a missing style fails the
// comparison instead of passing as 0.
float corner(const dore::StyleRefinement& s) { return s.corner_radii.top_left ? s.corner_radii.top_left->value : -1; }
float rel(const std::optional<dore::RelativeLength>& l) { return l ? l->fixed.value : -1; }

TEST(VelmorUIMenuItem, CornersBySizeAndRadius) {
  theme::Theme theme = velmor(false);
  // At medium radius, sizes 0, 1 and 2 read radii entries 2, 3 and 4 and give 6, 8 and 12. Against
  // those, small halves size 2 to 6, large doubles size 0 to 12 and none gives 0. Full at size 2
  // gives 20 because of the bound by row height.
  struct Case {
    std::uint8_t size;
    theme::Radius radius;
    float corner;
  } cases[] = {
      {0, theme::Radius::of(RadiusKind::Medium), 6},
      {1, theme::Radius::of(RadiusKind::Medium), 8},
      {2, theme::Radius::of(RadiusKind::Medium), 12},
      {2, theme::Radius::of(RadiusKind::Small), 6},
      {0, theme::Radius::of(RadiusKind::Large), 12},
      {1, theme::Radius::of(RadiusKind::None), 0},
      // A custom radius counts as factor 1: its length is not used.
      {1, theme::Radius::custom_px(30), 8},
      {2, theme::Radius::of(RadiusKind::Full), 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << int(c.size) << " radius " << int(c.radius.kind));
    MenuItem i;
    i.presentation.size = c.size;
    i.look.radius = c.radius;
    MenuItemLayers l = menu_item_layers(i, theme);
    EXPECT_FLOAT_EQ(corner(l.base), c.corner);
    EXPECT_EQ(l.base.corner_superellipse, 0.5f);
  }
}

TEST(VelmorUIMenuItem, TextAndHighlightsInBothModes) {
  for (bool dark : {false, true}) {
    SCOPED_TRACE(testing::Message() << "dark " << dark);
    theme::Theme theme = velmor(dark);
    const theme::VelmorUIPolychromy& p = theme.color_theme();
    const color::ScalePair& danger = p.variant_scale(ColorVariant::Danger);
    MenuItem i;
    i.presentation.color_variant = ColorVariant::Danger;
    // The name is set beside a different variant, so the expectations below hold only if the row
    // ignores the name.
    i.presentation.color_name = theme::AccentColor::Tomato;  // Brennet's alone
    MenuItemLayers solid = menu_item_layers(i, theme);
    EXPECT_EQ(solid.base.text.color, danger.alpha.step(12));
    EXPECT_EQ(solid.highlighted.background, Background(danger.solid.step(9)));
    EXPECT_EQ(solid.highlighted.text.color, danger.solid.step(2));
    // Both flags are set on the same item because they touch different layers: disabled shows in
    // the base text, soft in the highlight.
    i.look.soft = true;
    i.disabled = true;
    MenuItemLayers soft = menu_item_layers(i, theme);
    EXPECT_EQ(soft.base.text.color, p.gray_scale.alpha.step(8));
    EXPECT_EQ(soft.highlighted.background, Background(danger.alpha.step(4)));
    EXPECT_EQ(soft.highlighted.text.color, danger.alpha.step(11));
  }
}

TEST(VelmorUIMenuContent, PanelBorderInTheContentsColourAndSeparators) {
  theme::Theme theme = velmor(false);
  const theme::VelmorUIPolychromy& p = theme.color_theme();
  // Corners come from radii entries 3, 4 and 5. The padding is read at the list's bottom edge, and
  // side is the separator's left margin.
  struct Case {
    std::uint8_t size;
    float corner, padding, side;
  } cases[] = {{0, 8, 4, 8}, {1, 12, 8, 8}, {2, 16, 8, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << int(c.size));
    MenuContentLayers l = menu_content_layers(c.size, ColorVariant::Success, theme);
    EXPECT_EQ(corner(l.panel), c.corner);
    EXPECT_EQ(l.panel.corner_superellipse, 0.5f);
    EXPECT_EQ(l.panel.background, Background(p.muted_scale.solid.step(2)));
    EXPECT_EQ(l.panel.border_widths.left, dore::FixedLength::pixels(1));
    EXPECT_EQ(l.panel.border_color, p.variant_color(ColorVariant::Success));
    EXPECT_EQ(l.panel.box_shadow, p.shadows()[4]);
    EXPECT_EQ(rel(l.list.padding.bottom), c.padding);
    EXPECT_EQ(l.separator.background, Background(p.muted_scale.alpha.step(6)));
    EXPECT_EQ(l.separator.margin.left, dore::Length::pixels(c.side));
  }
  // The equality check above would also pass if every variant shared one border colour; this one
  // shows that two variants differ.
  EXPECT_NE(menu_content_layers(1, ColorVariant::Danger, theme).panel.border_color,
            menu_content_layers(1, ColorVariant::Success, theme).panel.border_color);
}

}  // namespace
}  // namespace velmor_ui::menu
