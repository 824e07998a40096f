/*
 * Checks the checkbox's style functions one by one against literal colours and shadows, then
 * `render` as a whole. Most tests call the functions directly with the light theme; the last one
 * goes through a record and runs the stored mark function. Unset optionals stand for fields that a
 * style must leave alone.
 */
#include "brennet/components/checkbox/checkbox.h"

#include <gtest/gtest.h>

#include "brennet/test_support/brennet_theme.h"
#include "color/hex/hex.h"
#include "headless/components/presets/style_values.h"
#include "headless/test_support/scale_colours.h"

namespace brennet::checkbox {
namespace {

using dore::Background;
using dore::BoxShadow;
using dore::Hsla;
using dore::StyleRefinement;
using headless::presets::inset_shadow;
using headless::presets::ring;
using headless::test::alpha;
using headless::test::black_alpha;
using headless::test::Mode;
using headless::test::solid;
using headless::test::white_alpha;
using Shadows = std::vector<BoxShadow>;

const theme::Theme& light() { return test::light_theme(); }
// The low byte is alpha: 0xffffffd9 is white at 217 / 255, about 0.85.
Hsla hex(std::uint32_t rgba) { return dore::rgba_to_hsla(color::rgba(rgba)); }

// Primary draws with Indigo, the palette's gray is Slate.
Hsla S(int n) { return solid("Indigo", n); }
Hsla Sa(int n) { return alpha("Indigo", n); }
Hsla Ga(int n) { return alpha("Slate", n); }

CheckboxSettings primary(CheckboxVariant variant, bool high_contrast = false) {
  return {.high_contrast = high_contrast, .variant = variant, .color_variant = theme::ColorVariant::Primary};
}
// Gives -1 when no width is set, which no expected edge equals.
float edge(const StyleRefinement& s) { return s.size.width ? s.size.width->definite.fixed.value : -1; }
float corner(const StyleRefinement& s) { return s.corner_radii.top_left ? s.corner_radii.top_left->value : -1; }

TEST(BrennetCheckbox, SizesScaleTheBoxAndTheFirstRadiusStep) {
  // The box is 16 and its radius 3 at factor 1. Size 0 takes 0.875 of both (14 and 2.625), size 2
  // takes 1.25 (20 and 3.75), and size 7 shows that larger numbers stay at 1.25.
  struct Case {
    std::uint8_t size;
    float edge, radius;
  } cases[] = {{0, 14, 2.625f}, {1, 16, 3}, {2, 20, 3.75f}, {7, 20, 3.75f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << int(c.size));
    CheckboxSettings s{.size = c.size};
    StyleRefinement box = checkbox_box_style(s, false, light());
    EXPECT_FLOAT_EQ(edge(box), c.edge);
    EXPECT_FLOAT_EQ(box.size.height->definite.fixed.value, c.edge);
    EXPECT_FLOAT_EQ(corner(box), c.radius);
    EXPECT_FLOAT_EQ(box.corner_radii.bottom_left->value, c.radius);
    // The mark is as large as the box, so both must follow the same factor.
    dore::Svg mark = checkbox_check_mark(s, false, light());
    EXPECT_FLOAT_EQ(edge(mark.style()), c.edge);
  }
}

TEST(BrennetCheckbox, BoxIndicatorAndMarkByVariantAndState) {
  const Shadows level1 = light().palette.shadows()[0];
  // The expected list has the ring first and then the theme's own shadows, in the order in which
  // the box style joins them.
  Shadows classic_box{ring(Ga(3), true)};
  classic_box.insert(classic_box.end(), level1.begin(), level1.end());
  const Shadows bevel{inset_shadow(0.5f, white_alpha(4), 0, 0.5f, 0), inset_shadow(0.5f, black_alpha(4), 0, -0.5f, 0)};
  // The light surface colour is translucent, so it is written out here and not taken from a scale.
  const Hsla surface = hex(0xffffffd9);
  // The first four rows show that high contrast changes the indicator and the mark but not the
  // box. In the disabled rows box and indicator are equal, and Surface is given high contrast to
  // show that it has no effect there.
  struct Case {
    CheckboxVariant variant;
    bool disabled, high_contrast;
    std::optional<Hsla> box;
    std::optional<Shadows> box_shadows;
    std::optional<Hsla> indicator;
    std::optional<Shadows> indicator_shadows;
    Hsla mark;
  } cases[] = {
      {CheckboxVariant::Classic, false, false, surface, classic_box, S(9), bevel, Hsla::white()},
      {CheckboxVariant::Classic, false, true, surface, classic_box, S(12), bevel, S(1)},
      {CheckboxVariant::Surface, false, false, surface, Shadows{ring(Ga(7), true)}, S(9), Shadows{}, Hsla::white()},
      {CheckboxVariant::Surface, false, true, surface, Shadows{ring(Ga(7), true)}, S(12), Shadows{}, S(1)},
      {CheckboxVariant::Soft, false, false, Sa(5), std::nullopt, std::nullopt, std::nullopt, Sa(11)},
      {CheckboxVariant::Soft, false, true, Sa(5), std::nullopt, std::nullopt, std::nullopt, S(12)},
      {CheckboxVariant::Classic, true, false, Ga(3), level1, Ga(3), level1, Ga(8)},
      {CheckboxVariant::Surface, true, true, Ga(3), Shadows{ring(Ga(6), true)}, Ga(3), Shadows{ring(Ga(6), true)},
       Ga(8)},
      {CheckboxVariant::Soft, true, false, Ga(3), std::nullopt, Ga(3), std::nullopt, Ga(8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << int(c.variant) << " disabled " << c.disabled << " high contrast "
                                    << c.high_contrast);
    CheckboxSettings s = primary(c.variant, c.high_contrast);
    StyleRefinement box = checkbox_box_style(s, c.disabled, light());
    StyleRefinement indicator = checkbox_indicator_style(s, c.disabled, light());
    EXPECT_EQ(box.background, c.box ? std::optional(Background(*c.box)) : std::nullopt);
    EXPECT_EQ(box.box_shadow, c.box_shadows);
    EXPECT_EQ(indicator.background, c.indicator ? std::optional(Background(*c.indicator)) : std::nullopt);
    // `Shadows{}` and an unset value are different results: the enabled Surface indicator must
    // clear the ring of the box, while Soft must leave the shadows alone.
    EXPECT_EQ(indicator.box_shadow, c.indicator_shadows);
    EXPECT_EQ(checkbox_mark_colour(s, c.disabled, light()), c.mark);
  }
}

TEST(BrennetCheckbox, ANamedColourReplacesTheColourRole) {
  CheckboxSettings s = primary(CheckboxVariant::Soft);
  // The role stays at Primary, so an Indigo result would mean that the named colour was ignored.
  s.color = theme::AccentColor::Tomato;
  EXPECT_EQ(checkbox_box_style(s, false, light()).background, Background(alpha("Tomato", 5)));
  EXPECT_EQ(checkbox_mark_colour(s, false, light()), alpha("Tomato", 11));
  // Soft has no indicator fill, so the variant is changed to see the named colour on a solid step.
  s.variant = CheckboxVariant::Surface;
  EXPECT_EQ(checkbox_indicator_style(s, false, light()).background, Background(solid("Tomato", 9)));
}

TEST(BrennetCheckbox, DarkModeTakesTheDarkSurfaceAndShadows) {
  // A copy, because the light theme is shared and is compared with the dark one at the end.
  theme::Theme dark = light();
  dark.set_mode(theme::ThemeMode::Dark);
  CheckboxSettings s = primary(CheckboxVariant::Classic);
  StyleRefinement box = checkbox_box_style(s, false, dark);
  EXPECT_EQ(box.background, Background(hex(0x00000040)));
  ASSERT_TRUE(box.box_shadow);
  // The ring must come from the dark gray scale, and the size check then shows that the surface
  // shadows follow it.
  EXPECT_EQ(box.box_shadow->front(), ring(alpha("Slate", 3, Mode::Dark), true));
  EXPECT_EQ(box.box_shadow->size(), 1 + dark.palette.shadows()[0].size());
  EXPECT_NE(*box.box_shadow, *checkbox_box_style(s, false, light()).box_shadow);
}

// The fill at rest and the checked fill must land in separate lists. If they shared one, the box
// would look checked all the time.
TEST(BrennetCheckbox, TheRecordGetsItsStylesAndACheckMarkShownWhenChecked) {
  headless::checkbox::Checkbox record(dore::ElementId::integer(1));
  record.settings = primary(CheckboxVariant::Surface);
  headless::checkbox::Checkbox r = render(std::move(record), light());
  EXPECT_EQ(headless::composed(r.style).background, Background(hex(0xffffffd9)));
  EXPECT_EQ(headless::composed(r.checked_style).background, Background(S(9)));
  ASSERT_TRUE(r.checked_indicator);
  // Runs the function after `render` has returned, so the mark must not depend on anything local
  // to that call.
  dore::AnyElement mark = (*r.checked_indicator)();
  ASSERT_NE(mark.downcast<dore::Svg>(), nullptr);
  EXPECT_EQ(mark.downcast<dore::Svg>()->style().text.color, Hsla::white());
  // `render` sets no content for the unchecked state, so an empty box stays empty.
  EXPECT_FALSE(r.unchecked_indicator);
}

}  // namespace
}  // namespace brennet::checkbox
