/*
 * Checks the checkbox's style functions directly, then the record they are put into. Geometry is
 * tested against fixed pixel numbers in the light theme, while colours are tested against steps
 * read from the theme under test, in both modes. The last test goes through render and calls the
 * stored indicator to see that it yields the mark.
 */
#include "velmor-ui/components/checkbox/checkbox.h"

#include <gtest/gtest.h>

#include <limits>

#include "headless/components/presets/style_values.h"
#include "velmor-ui/test_support/velmor_theme.h"

namespace velmor_ui::checkbox {
namespace {

using dore::Background;
using dore::BoxShadow;
using dore::Hsla;
using dore::StyleRefinement;
using headless::presets::ring;
using theme::ColorVariant;
using theme::RadiusKind;
using Shadows = std::vector<BoxShadow>;

theme::Theme velmor(bool dark = false) { return test::velmor_theme(dark); }
// Built on first use and then shared by the tests that need only the light theme; being const, it
// cannot carry changes from one test to another.
const theme::Theme& light() {
  static const theme::Theme theme = velmor();
  return theme;
}
// An unset width gives -1, so it cannot be mistaken for a real size of 0.
float edge(const StyleRefinement& s) { return s.size.width ? s.size.width->definite.fixed.value : -1; }
// The None radius expects a corner of 0, which the -1 for an unset corner keeps distinct from no
// corner at all.
float corner(const StyleRefinement& s) { return s.corner_radii.top_left ? s.corner_radii.top_left->value : -1; }
Hsla lighter(Hsla c, float f) {  // towards white by f
  c.l = c.l + f * (1 - c.l);
  return c;
}

// The corner is the size's radius step (6, 8 or 12) times the kind's factor: Small halves 6 to 3,
// and Large doubles 8 to 16. Large is not cut to half of its 16 pixel edge, while Full on an edge
// of 20 gives 10. Size 9 must match size 2, and the Theme kind must match Medium in this theme.
TEST(VelmorUICheckbox, SizesAndRadiusFactorsShapeTheBoxAndTheMark) {
  struct Case {
    std::uint8_t size;
    RadiusKind radius;
    float edge, corner;
  } cases[] = {
      {0, RadiusKind::Medium, 14, 6},  {1, RadiusKind::Medium, 16, 8}, {2, RadiusKind::Medium, 20, 12},
      {9, RadiusKind::Medium, 20, 12}, {0, RadiusKind::Small, 14, 3},  {1, RadiusKind::Large, 16, 16},
      {2, RadiusKind::None, 20, 0},    {2, RadiusKind::Full, 20, 10},  {1, RadiusKind::Theme, 16, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << int(c.size) << " radius " << int(c.radius));
    CheckboxSettings s{.radius = theme::Radius::of(c.radius), .size = c.size};
    StyleRefinement box = checkbox_box_style(s, false, light());
    EXPECT_FLOAT_EQ(edge(box), c.edge);
    EXPECT_FLOAT_EQ(corner(box), c.corner);
    EXPECT_EQ(box.corner_superellipse, 0.5f);
    // The mark is measured against the same numbers as the box, since a mark with another edge or
    // corner would not line up with it.
    dore::Svg mark = checkbox_check_mark(s, light());
    EXPECT_FLOAT_EQ(edge(mark.style()), c.edge);
    EXPECT_FLOAT_EQ(corner(mark.style()), c.corner);
  }
  // A custom radius counts as factor 1.
  CheckboxSettings custom{.radius = theme::Radius::custom_px(30), .size = 0};
  EXPECT_FLOAT_EQ(corner(checkbox_box_style(custom, false, light())), 6);
}

// High contrast moves the indicator from step 9 to 12, or from 5 to 6 for Soft, and leaves the
// mark's colour alone. Disabling changes the box and its ring but not the indicator or the mark,
// whose functions take no disabled flag.
TEST(VelmorUICheckbox, BoxIndicatorAndMarkByVariant) {
  for (bool dark : {false, true}) {
    theme::Theme theme = velmor(dark);
    const theme::VelmorUIPolychromy& p = theme.color_theme();
    const color::ScalePair& sc = p.variant_scale(ColorVariant::Primary);
    const Hsla soft = p.soft_color(ColorVariant::Primary);
    const Hsla border = p.variant_border_color(ColorVariant::Primary);
    struct Case {
      CheckboxVariant variant;
      bool disabled, high_contrast;
      Hsla box;
      // No value means the box style leaves its shadow unset, as Soft does, which is not the same
      // as setting an empty list.
      std::optional<Shadows> ring;
      Hsla indicator, mark;
    } cases[] = {
        {CheckboxVariant::Classic, false, false, lighter(soft, 0.1f), Shadows{ring(lighter(border, 0.1f), true)},
         sc.solid.step(9), sc.solid.step(2)},
        {CheckboxVariant::Surface, false, true, lighter(soft, 0.1f), Shadows{ring(lighter(border, 0.1f), true)},
         sc.solid.step(12), sc.solid.step(2)},
        {CheckboxVariant::Soft, false, false, soft, std::nullopt, sc.alpha.step(5), sc.alpha.step(11)},
        {CheckboxVariant::Soft, false, true, soft, std::nullopt, sc.alpha.step(6), sc.alpha.step(11)},
        {CheckboxVariant::Classic, true, false, p.gray_scale.alpha.step(3),
         Shadows{ring(p.gray_scale.alpha.step(6), true)}, sc.solid.step(9), sc.solid.step(2)},
        {CheckboxVariant::Soft, true, false, p.gray_scale.alpha.step(3), std::nullopt, sc.alpha.step(5),
         sc.alpha.step(11)},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "dark " << dark << " variant " << int(c.variant) << " disabled " << c.disabled
                                      << " high contrast " << c.high_contrast);
      CheckboxSettings s{
          .high_contrast = c.high_contrast, .variant = c.variant, .color_variant = ColorVariant::Primary};
      StyleRefinement box = checkbox_box_style(s, c.disabled, theme);
      EXPECT_EQ(box.background, Background(c.box));
      EXPECT_EQ(box.box_shadow, c.ring);
      StyleRefinement indicator = checkbox_indicator_style(s, theme);
      EXPECT_EQ(indicator.background, Background(c.indicator));
      // The list must be set and empty, so that a checked Classic or Surface box loses its ring.
      EXPECT_EQ(indicator.box_shadow, Shadows{});
      EXPECT_EQ(indicator.corner_superellipse, 0.5f);
      EXPECT_EQ(checkbox_mark_colour(s, theme), c.mark);
    }
  }
}

// Soft and Danger are chosen so that the expected colours differ from those of the solid variants:
// the box takes the soft colour, the indicator alpha step 5 and the mark alpha step 11.
TEST(VelmorUICheckbox, TheRecordGetsItsStylesAndACheckMarkShownWhenChecked) {
  headless::checkbox::Checkbox record(dore::ElementId::integer(1));
  record.settings = {.variant = CheckboxVariant::Soft, .color_variant = ColorVariant::Danger};
  headless::checkbox::Checkbox r = render(std::move(record), light());
  const color::ScalePair& danger = light().color_theme().variant_scale(ColorVariant::Danger);
  EXPECT_EQ(headless::composed(r.style).background, Background(light().color_theme().soft_color(ColorVariant::Danger)));
  EXPECT_EQ(headless::composed(r.checked_style).background, Background(danger.alpha.step(5)));
  // The indicator is a shared pointer to a callable, so it must be present before the next line
  // dereferences and calls it.
  ASSERT_TRUE(r.checked_indicator);
  dore::AnyElement mark = (*r.checked_indicator)();
  // The downcast gives null if the element is not an Svg; stopping here protects the read of its
  // colour below.
  ASSERT_NE(mark.downcast<dore::Svg>(), nullptr);
  EXPECT_EQ(mark.downcast<dore::Svg>()->style().text.color, danger.alpha.step(11));
}

}  // namespace
}  // namespace velmor_ui::checkbox
