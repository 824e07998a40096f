/*
 * Renders button records against light and dark test themes and compares the resulting styles with
 * values worked out from the theme. A small factory builds the unstyled record, and a second
 * helper runs it through render and folds each of the five style lists into one refinement for the
 * checks. Only the hue midpoint is tested by a direct call. Expected colours come from theme
 * fields and a local lightness helper, so the cases show which theme colour each part of a button
 * takes.
 */
#include "velmor-ui/components/button/button.h"

#include <gtest/gtest.h>

#include <limits>

#include "dore/svg/svg_element.h"
#include "headless/components/presets/style_values.h"
#include "velmor-ui/test_support/velmor_theme.h"

namespace velmor_ui::button {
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
const theme::Theme& light() {
  // Built on first use and shared by the tests as a constant; a test that needs a changed theme
  // makes its own through velmor().
  static const theme::Theme theme = velmor();
  return theme;
}

// Settings that a test does not name keep their defaults, and several tests lean on them:
// record({}) is a size 2 button in the Muted colour.
headless::button::Button record(ButtonSettings settings, bool disabled = false) {
  headless::button::Button b(dore::ElementId::integer(1));
  b.settings = settings;
  b.disabled = disabled;
  return b;
}

// Each state is composed on its own and not on top of the base, so an absent field means that
// render set nothing for that state. The order of the fields must match the initialiser in draw.
struct Drawn {
  StyleRefinement base, hover, active, focus, selected;
};
Drawn draw(headless::button::Button b, const theme::Theme& theme = light()) {
  headless::button::Button r = render(std::move(b), theme);
  return {headless::composed(r.style), headless::composed(r.hover_style), headless::composed(r.active_style),
          headless::composed(r.focus_style), headless::composed(r.selected_style)};
}
// These three helpers return -1 for an absent value, which equals no expected size, so a missing
// field fails the check instead of dereferencing an empty optional.
float length(const std::optional<dore::Length>& l) { return l ? l->definite.fixed.value : -1; }
float rel(const std::optional<dore::RelativeLength>& l) { return l ? l->fixed.value : -1; }
float radius(const StyleRefinement& s) { return s.corner_radii.top_left ? s.corner_radii.top_left->value : -1; }
// Spells the lightness move out locally, so that expected colours do not come from the colour
// method the button itself calls. A lightness of 0.5 becomes 0.55 for f = 0.1 and 0.45 for f =
// -0.1.
Hsla lighter(Hsla c, float f) {  // f > 0: towards white by f; f <= 0: lightness times 1 + f
  c.l = f > 0 ? c.l + f * (1 - c.l) : c.l * (1 + f);
  return c;
}

TEST(VelmorUIButton, SizesGiveHeightPaddingGapAndFont) {
  // The default radius factor is 1 and no step exceeds half its height, so the radius column shows
  // the bare step for each size.
  struct Case {
    std::uint8_t size;
    float height, padding, gap, font, radius;
  } cases[] = {{0, 20, 4, 4, 12, 6}, {1, 24, 12, 4, 14, 6}, {2, 32, 16, 8, 16, 8}, {3, 40, 16, 8, 20, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << int(c.size));
    Drawn d = draw(record({.size = c.size}));
    EXPECT_EQ(length(d.base.min_size.height), c.height);
    EXPECT_EQ(length(d.base.max_size.height), c.height);
    EXPECT_EQ(rel(d.base.padding.left), c.padding);
    EXPECT_EQ(rel(d.base.padding.right), c.padding);
    // Only the sides are padded; the vertical size comes from the equal minimum and maximum
    // height.
    EXPECT_FALSE(d.base.padding.top);
    EXPECT_EQ(rel(d.base.gap.width), c.gap);
    EXPECT_EQ(rel(d.base.gap.height), c.gap);
    EXPECT_EQ(d.base.text.font_size, dore::FixedLength::pixels(c.font));
    EXPECT_EQ(radius(d.base), c.radius);
    EXPECT_EQ(d.base.corner_superellipse, 0.5f);
    EXPECT_EQ(d.base.text.white_space, dore::WhiteSpace::Nowrap);
  }
}

TEST(VelmorUIButton, IconButtonsAreSquare) {
  // The icon_only flag makes the button square even though the record has no child at all.
  Drawn forced = draw(record({.icon_only = true, .size = 0}));
  EXPECT_EQ(length(forced.base.min_size.width), 20);
  EXPECT_EQ(length(forced.base.max_size.height), 20);
  EXPECT_FALSE(forced.base.padding.left);

  // A single svg child is enough to be treated as an icon, without the flag; 32 is the height of
  // the default size.
  headless::button::Button only_icon = record({});
  only_icon = std::move(only_icon).child(dore::svg());
  EXPECT_EQ(length(draw(std::move(only_icon)).base.max_size.width), 32);

  // A second child turns it back into a labelled button: the width is free again and the gap of
  // size 2 applies.
  headless::button::Button icon_and_label = record({});
  icon_and_label = std::move(icon_and_label).child(dore::svg()).child(dore::div());
  Drawn labelled = draw(std::move(icon_and_label));
  EXPECT_FALSE(labelled.base.max_size.width);
  EXPECT_EQ(rel(labelled.base.gap.width), 8);
}

TEST(VelmorUIButton, RadiusFactorsTimesTheSizeStep) {
  // The expected radius is the factor of the kind times 8: the factors are 0, 0.5, 1 and 2 from
  // None to Large. The custom radius of 30 pixels still gives 8, because only its kind is read.
  struct Case {
    theme::Radius radius;
    float size2;  // radius step 8
  } cases[] = {
      {theme::Radius::of(RadiusKind::None), 0},   {theme::Radius::of(RadiusKind::Small), 4},
      {theme::Radius::of(RadiusKind::Medium), 8}, {theme::Radius::of(RadiusKind::Large), 16},
      {theme::Radius::of(RadiusKind::Full), 16},  // half the 32 height, not infinity
      {theme::Radius::custom_px(30), 8},          {theme::Radius::of(RadiusKind::Theme), 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "radius kind " << int(c.radius.kind));
    EXPECT_EQ(radius(draw(record({.radius = c.radius})).base), c.size2);
  }
  // RadiusKind::Theme defers to the radius of the theme itself. Here that is Large, so the step of
  // 8 doubles to 16.
  theme::Theme large = velmor();
  large.radius = theme::Radius::of(RadiusKind::Large);
  EXPECT_EQ(radius(draw(record({.radius = theme::Radius::of(RadiusKind::Theme)}), large).base), 16);
  // Size 3 is 40 pixels square, so a full radius stops at 20 and makes a circle.
  Drawn full_icon = draw(record({.radius = theme::Radius::of(RadiusKind::Full), .icon_only = true, .size = 3}));
  EXPECT_EQ(radius(full_icon.base), 20);
  EXPECT_TRUE(std::isfinite(radius(full_icon.base)));
}

TEST(VelmorUIButton, FillRingAndTextByVariant) {
  const theme::VelmorUIPolychromy& p = light().light_color_theme;
  // The Primary colours are rebuilt here from the theme's single primary colour, to show that
  // fill, soft fill, ring and shadow all derive from it.
  Hsla solid = p.primary;
  Hsla soft = p.primary.adjust_alpha(-0.9f);
  Hsla shade = solid;
  shade.a *= 0.3f;
  const Hsla kTransparent{0, 0, 1, 0};
  struct Case {
    ButtonVariant variant;
    Hsla background;
    // nullopt stands for a box_shadow that was never set, which differs from the empty list
    // expected of the focus style below.
    std::optional<Shadows> shadows;
    Hsla text;
    float focus_offset;
  } cases[] = {
      {ButtonVariant::Classic, solid, Shadows{headless::presets::outer_shadow(0, shade, 0, 2, 0)}, p.primary_foreground,
       2},
      {ButtonVariant::Solid, solid, std::nullopt, p.primary_foreground, 2},
      {ButtonVariant::Soft, soft, std::nullopt, p.primary, -1},
      {ButtonVariant::Surface, lighter(soft, 0.1f), Shadows{ring(lighter(p.primary, 0.1f), true)}, p.primary, -1},
      {ButtonVariant::Outline, kTransparent, Shadows{ring(p.primary, true)}, p.primary, -1},
      {ButtonVariant::Ghost, kTransparent, std::nullopt, p.primary, -1},
      {ButtonVariant::plain(UnderlineMode::Never), kTransparent, std::nullopt, p.primary, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant byte " << int(c.variant.to_byte()));
    Drawn d = draw(record({.color_variant = ColorVariant::Primary, .variant = c.variant}));
    EXPECT_EQ(d.base.background, Background(c.background));
    EXPECT_EQ(d.base.box_shadow, c.shadows);
    EXPECT_EQ(d.base.text.color, c.text);
    // An enabled button leaves the cursor unset; only the disabled look sets one.
    EXPECT_FALSE(d.base.mouse_cursor);
    EXPECT_EQ(d.focus.outline_width, dore::FixedLength::pixels(2));
    EXPECT_EQ(d.focus.outline_offset, dore::FixedLength::pixels(c.focus_offset));
    EXPECT_EQ(d.focus.outline_color, p.primary_scale.alpha.step(8));
    // The list is present but empty, so focus takes away the ring or shadow that the base style
    // may carry.
    EXPECT_EQ(d.focus.box_shadow, Shadows{});
    EXPECT_EQ(d.focus.border_widths.top, dore::FixedLength::pixels(0));
  }
  // Muted frames in the theme's border colour and fills with `secondary`.
  Drawn muted = draw(record({.variant = ButtonVariant::Outline}));
  EXPECT_EQ(muted.base.box_shadow, Shadows{ring(p.border, true)});
  EXPECT_EQ(draw(record({})).base.background, Background(p.secondary));
  EXPECT_EQ(draw(record({})).base.text.color, p.secondary_foreground);
}

TEST(VelmorUIButton, DisabledButtonsAreGrayWithTheBlendedText) {
  const theme::VelmorUIPolychromy& p = light().light_color_theme;
  // Every disabled fill and ring is taken from the gray alpha steps, whatever the colour variant.
  const color::ScaleSteps& ga = p.gray_scale.alpha;
  const Hsla kTransparent{0, 0, 1, 0};
  struct Case {
    ButtonVariant variant;
    Hsla background;
    std::optional<Shadows> shadows;
  } cases[] = {
      {ButtonVariant::Classic, ga.step(3), std::nullopt},
      {ButtonVariant::Solid, ga.step(3), std::nullopt},
      {ButtonVariant::Soft, ga.step(3), std::nullopt},
      {ButtonVariant::Surface, ga.step(2), Shadows{ring(ga.step(6), true)}},
      {ButtonVariant::Outline, kTransparent, Shadows{ring(ga.step(7), true)}},
      {ButtonVariant::Ghost, kTransparent, std::nullopt},
      {ButtonVariant::plain(UnderlineMode::Always), kTransparent, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant byte " << int(c.variant.to_byte()));
    // Danger makes a leftover of the variant's colour easy to tell from gray, and size 1 shows
    // that a disabled button keeps the measures of its size.
    Drawn d = draw(record({.size = 1, .color_variant = ColorVariant::Danger, .variant = c.variant}, true));
    EXPECT_EQ(d.base.background, Background(c.background));
    EXPECT_EQ(d.base.box_shadow, c.shadows);
    // The text still depends on the danger colour, as half of the blend.
    EXPECT_EQ(d.base.text.color, midpoint(p.danger, ga.step(8)));
    // This matters for the last case, whose plain variant asks for an underline at all times:
    // disabling drops it.
    EXPECT_FALSE(d.base.text.underline);
    EXPECT_EQ(d.base.mouse_cursor, dore::CursorStyle::OperationNotAllowed);
    EXPECT_EQ(length(d.base.min_size.height), 24);
    EXPECT_EQ(d.focus.outline_color, ga.step(8));
  }
}

TEST(VelmorUIButton, TheDisabledMidpointTakesTheShorterArc) {
  // For 90 and 270 the difference becomes -180, so the middle is 90 - 90 = 0. For 340 and 300 it
  // is -40, which gives 320. Swapping 350 and 10 must not change the result.
  struct Case {
    float h1, h2, expected;  // degrees; opposite hues go the negative way round
  } cases[] = {{350, 10, 0}, {10, 350, 0}, {0, 180, 270}, {90, 270, 0}, {100, 140, 120}, {340, 300, 320}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h1 << " and " << c.h2);
    Hsla m = midpoint({c.h1 / 360, 0.2f, 0.4f, 1}, {c.h2 / 360, 0.6f, 0.8f, 0.5f});
    // The hue is divided by 360 and multiplied back in floats, so it is compared with a tolerance.
    EXPECT_NEAR(m.h * 360, c.expected, 1e-3);
    EXPECT_FLOAT_EQ(m.s, 0.4f);
    EXPECT_FLOAT_EQ(m.l, 0.6f);
    EXPECT_FLOAT_EQ(m.a, 0.75f);
  }
}

// The lightness moves follow the colour theme's mode: m is +1 in a dark theme, -1 in a light one.
TEST(VelmorUIButton, StateShiftsFollowTheMode) {
  // Both modes run the same checks, with only the sign of m changing the expected direction.
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    theme::Theme theme = velmor(dark);
    const theme::VelmorUIPolychromy& p = theme.color_theme();
    float m = dark ? 1 : -1;
    Drawn secondary = draw(record({.color_variant = ColorVariant::Secondary}), theme);
    // The Secondary variant fills with the theme's accent colour, not with its secondary one.
    EXPECT_EQ(secondary.base.background, Background(p.accent));
    EXPECT_EQ(secondary.hover.background, Background(lighter(p.accent, -0.1f * m)));
    EXPECT_EQ(secondary.active.background, Background(lighter(p.accent, 0.05f * m)));
    // The nested calls mirror the order of the moves: selected starts from the active shade, so
    // one move of 0.25 would give another colour.
    EXPECT_EQ(secondary.selected.background, Background(lighter(lighter(p.accent, 0.05f * m), 0.2f * m)));

    Drawn primary = draw(record({.color_variant = ColorVariant::Primary}), theme);
    // Primary has its own hover and active colours in the theme, used as they are, while those of
    // Secondary are derived from the accent by lightness moves.
    EXPECT_EQ(primary.hover.background, Background(p.primary_hover));
    EXPECT_EQ(primary.active.background, Background(p.primary_active));

    Hsla soft = p.primary.adjust_alpha(-0.9f);
    Drawn soft_button = draw(record({.color_variant = ColorVariant::Primary, .variant = ButtonVariant::Soft}), theme);
    EXPECT_EQ(soft_button.hover.background, Background(lighter(soft, -0.1f * m)));
    EXPECT_EQ(soft_button.active.background, Background(lighter(soft, 0.05f * m)));
    EXPECT_EQ(soft_button.selected.background, Background(lighter(lighter(soft, 0.05f * m), 0.2f * m)));
    Drawn ghost = draw(record({.color_variant = ColorVariant::Primary, .variant = ButtonVariant::Ghost}), theme);
    // The outer 0.1 has no m, so the hover of a ghost button is lightened by that step in both
    // modes.
    EXPECT_EQ(ghost.hover.background, Background(lighter(lighter(soft, -0.1f * m), 0.1f)));

    Drawn plain = draw(
        record({.color_variant = ColorVariant::Primary, .variant = ButtonVariant::plain(UnderlineMode::Hover)}), theme);
    // A plain button shows its states through the text colour alone and leaves the background
    // unset.
    EXPECT_FALSE(plain.hover.background);
    EXPECT_EQ(plain.hover.text.color, lighter(p.primary, -0.1f * m));
    EXPECT_EQ(plain.active.text.color, lighter(p.primary, 0.05f * m));
    EXPECT_EQ(plain.selected.text.color, lighter(p.primary, 0.2f * m));
  }
  // In a dark theme the hover darkens the accent to nine tenths of its lightness.
  theme::Theme dark = velmor(true);
  Drawn d = draw(record({.color_variant = ColorVariant::Secondary}), dark);
  // The lightness is worked out directly here, so a mistake in the lighter helper could not hide
  // behind a matching one in the button.
  EXPECT_FLOAT_EQ(std::get<Hsla>(*d.hover.background).l, dark.dark_color_theme.accent.l * 0.9f);
}

TEST(VelmorUIButton, PlainUnderlinesByItsMode) {
  dore::UnderlineStyle line{dore::px(1), std::nullopt, false};
  for (UnderlineMode mode : {UnderlineMode::Always, UnderlineMode::Hover, UnderlineMode::Never}) {
    SCOPED_TRACE(testing::Message() << "mode " << int(mode));
    Drawn d = draw(record({.variant = ButtonVariant::plain(mode)}));
    // The line appears in just one of the two lists: Always puts it in the base and leaves hover
    // unset, Hover does the reverse, and Never sets neither.
    EXPECT_EQ(d.base.text.underline, mode == UnderlineMode::Always ? std::optional(line) : std::nullopt);
    EXPECT_EQ(d.hover.text.underline, mode == UnderlineMode::Hover ? std::optional(line) : std::nullopt);
  }
}

}  // namespace
}  // namespace velmor_ui::button
