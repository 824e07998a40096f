/*
 * Checks the layers made for text inputs, first their measurements and then their colours, and
 * last that they reach a real input's lists. Measurements use the light theme and fixed numbers.
 * Colours are compared with scale steps of the theme in use, apart from the surface, which is
 * written out for each mode.
 */
#include "velmor-ui/components/input/input_style.h"

#include <gtest/gtest.h>

#include "color/hex/hex.h"
#include "headless/components/presets/style_values.h"
#include "headless/components/xhelper/style_list.h"
#include "velmor-ui/test_support/velmor_theme.h"

namespace velmor_ui::input {
namespace {

using dore::Background;
using dore::BoxShadow;
using dore::Hsla;
using headless::presets::LookVariant;
using headless::presets::ring;
using theme::ColorVariant;
using theme::RadiusKind;
using Shadows = std::vector<BoxShadow>;

theme::Theme velmor(bool dark = false) { return test::velmor_theme(dark); }
Hsla hex(std::uint32_t rgba) { return dore::rgba_to_hsla(color::rgba(rgba)); }
// Unset lengths read as -1 in this helper and the two below, so a missing value cannot pass for 0.
float fixed(const std::optional<dore::Length>& l) { return l ? l->definite.fixed.value : -1; }
float rel(const std::optional<dore::RelativeLength>& l) { return l ? l->fixed.value : -1; }
float corner(const dore::StyleRefinement& s) { return s.corner_radii.top_left ? s.corner_radii.top_left->value : -1; }
Hsla with_alpha(Hsla c, float a) {
  c.a = a;
  return c;
}

// Height and corner depend on size, and the corner also on the radius kind. At size 2 the step is
// 8, so Small gives 4 and Large 16; Full at size 3 gives 20, half the height of 40. Sizes 0 and 1
// share the corner of 6.
TEST(VelmorUIInput, SizesHeightsPaddingsAndRadii) {
  theme::Theme theme = velmor(false);
  struct Case {
    std::uint8_t size;
    RadiusKind radius;
    float height, padding, font, line, corner;
  } cases[] = {
      {0, RadiusKind::Theme, 20, 8, 12, 20, 6},   {1, RadiusKind::Medium, 24, 8, 14, 24, 6},
      {2, RadiusKind::Medium, 32, 12, 16, 26, 8}, {3, RadiusKind::Medium, 40, 12, 18, 28, 12},
      {2, RadiusKind::Small, 32, 12, 16, 26, 4},  {2, RadiusKind::Large, 32, 12, 16, 26, 16},
      {3, RadiusKind::Full, 40, 12, 18, 28, 20},  {1, RadiusKind::None, 24, 8, 14, 24, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << int(c.size) << " radius " << int(c.radius));
    InputLayers l = input_layers({.size = c.size, .radius = theme::Radius::of(c.radius)}, false, false, theme);
    EXPECT_FLOAT_EQ(fixed(l.base.min_size.height), c.height);
    // Minimum and maximum are equal, which fixes the height of a single-line field.
    EXPECT_FLOAT_EQ(fixed(l.base.max_size.height), c.height);
    EXPECT_FLOAT_EQ(rel(l.base.padding.left), c.padding);
    EXPECT_FLOAT_EQ(l.base.text.font_size->value, c.font);
    EXPECT_FLOAT_EQ(rel(l.base.text.line_height), c.line);
    EXPECT_FLOAT_EQ(corner(l.base), c.corner);
    EXPECT_EQ(l.base.corner_superellipse, 0.5f);
  }
  InputLayers area = input_layers({.size = 2}, false, true, theme);
  // A text area has no fixed height, so the minimum must be unset. Its side padding is 8, where a
  // field of the same size has 12.
  EXPECT_FALSE(area.base.min_size.height);
  EXPECT_EQ(area.base.position, dore::Position::Relative);
  EXPECT_FLOAT_EQ(rel(area.base.padding.top), 6);
  EXPECT_FLOAT_EQ(rel(area.base.padding.left), 8);
  EXPECT_FLOAT_EQ(corner(area.base), 8);
}

// Variant 0 has the raised shadow and variant 1 the outline ring, both over the plain surface,
// while 2 and 4 are tinted and leave the shadow unset. In the disabled row the fill, text and
// focus outline turn gray, but the placeholder keeps the tinted text's colour at 0.6 alpha.
TEST(VelmorUIInput, ColoursByVariantInBothModes) {
  for (bool dark : {false, true}) {
    theme::Theme theme = velmor(dark);
    const theme::VelmorUIPolychromy& p = theme.color_theme();
    const color::ScalePair& g = p.gray_scale;
    const color::ScalePair& m = p.muted_scale;
    const color::ScalePair& w = p.variant_scale(ColorVariant::Warning);
    // The last two hex digits are the alpha: 40 is 64/255, about 0.25, and d9 is 217/255, about
    // 0.85.
    const Hsla surface = hex(dark ? 0x00000040 : 0xffffffd9);
    struct Case {
      std::uint8_t variant;
      bool disabled;
      Hsla background;
      std::optional<Shadows> shadows;
      Hsla text, placeholder, focus;
    } cases[] = {
        {0, false, surface, p.shadows()[0], m.solid.step(12), with_alpha(m.solid.step(12), 0.6f), w.alpha.step(8)},
        {1, false, surface, Shadows{ring(m.alpha.step(5), false)}, m.solid.step(12), with_alpha(m.solid.step(12), 0.6f),
         w.alpha.step(8)},
        {2, false, w.alpha.step(3), std::nullopt, w.solid.step(12), with_alpha(w.solid.step(12), 0.6f),
         w.alpha.step(8)},
        {4, false, w.alpha.step(3), std::nullopt, w.solid.step(12), with_alpha(w.solid.step(12), 0.6f),
         w.alpha.step(8)},
        {2, true, g.solid.step(3), std::nullopt, g.alpha.step(6), with_alpha(w.solid.step(12), 0.6f), g.alpha.step(8)},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "dark " << dark << " variant " << int(c.variant) << " disabled "
                                      << c.disabled);
      // The named colour is Brennet's alone.
      InputLook look{.variant = LookVariant{c.variant},
                     .color_variant = ColorVariant::Warning,
                     .color = theme::AccentColor::Tomato};
      InputLayers l = input_layers(look, c.disabled, false, theme);
      EXPECT_EQ(l.base.background, Background(c.background));
      EXPECT_EQ(l.base.box_shadow, c.shadows);
      EXPECT_EQ(l.base.text.color, c.text);
      EXPECT_EQ(l.placeholder.text.color, c.placeholder);
      EXPECT_EQ(l.focus.outline_color, c.focus);
      EXPECT_EQ(l.focus.outline_width, dore::FixedLength::pixels(2));
      // Focus sets an empty shadow list, which removes the ring or raised shadow beneath it and
      // leaves the outline alone.
      EXPECT_EQ(l.focus.box_shadow, Shadows{});
      // The disabled layer is built for enabled inputs too, so it is checked in every case. Its
      // text is gray alpha step 9, where the base text of a disabled input is step 6.
      EXPECT_EQ(l.disabled.background, Background(g.solid.step(3)));
      EXPECT_EQ(l.disabled.text.color, g.alpha.step(9));
    }
  }
}

TEST(VelmorUIInput, TheInputKeepsItsOwnSelectionColour) {
  headless::text_input::TextInput input = headless::text_input::TextInput::with_id(dore::ElementId::integer(1));
  input_style_steps(input, velmor(false));
  EXPECT_FALSE(input.selection_color);
  // The look is left at its defaults here, and the height of 32 is that of size 2.
  EXPECT_EQ(headless::composed(input.styles).min_size.height, dore::Length::pixels(32));
  ASSERT_TRUE(input.focus_styles);
  // One call must add a single focus step; the pointer is checked first because the list may be
  // absent.
  EXPECT_EQ(input.focus_styles->size(), 1u);
}

}  // namespace
}  // namespace velmor_ui::input
