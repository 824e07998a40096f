/*
 * Checks the Brennet button by building records, passing them through `render` and comparing the
 * composed styles with literal values. `record` makes a record from settings, `draw` renders it
 * and folds its five style lists into a `Drawn`, and the tests compare single fields of that.
 * Apart from the one dark mode test, everything is drawn with the shared light theme. An unset
 * optional means that the style leaves the field alone, which these tests keep apart from a field
 * set to an empty or transparent value.
 */
#include "brennet/components/button/button.h"

#include <gtest/gtest.h>

#include <limits>

#include "brennet/test_support/brennet_theme.h"
#include "color/hex/hex.h"
#include "dore/svg/svg_element.h"
#include "headless/components/presets/style_values.h"
#include "headless/test_support/scale_colours.h"

namespace brennet::button {
namespace {

using dore::Background;
using dore::BoxShadow;
using dore::Hsla;
using dore::StyleRefinement;
using headless::presets::inset_shadow;
using headless::test::alpha;
using headless::test::solid;
using headless::test::white_alpha;
using Kind = ButtonVariant::Kind;
using Shadows = std::vector<BoxShadow>;

const theme::Theme& light() { return test::light_theme(); }

// Primary buttons draw with Indigo (S), the palette's gray is Slate (G).
Hsla S(int n) { return solid("Indigo", n); }
// The alpha scale has step numbers of its own: `Sa(3)` is a translucent tint, not the solid colour
// `S(3)`, so the two can't be swapped in the tables below.
Hsla Sa(int n) { return alpha("Indigo", n); }
Hsla G(int n) { return solid("Slate", n); }
Hsla Ga(int n) { return alpha("Slate", n); }
Hsla W(int n) { return white_alpha(n); }
// Takes red, green, blue and alpha from the high byte to the low one, so 0xf5f8ffcc has alpha
// 0xcc, that is 204 / 255 = 0.8.
Hsla hex(std::uint32_t rgba) { return dore::rgba_to_hsla(color::rgba(rgba)); }

// `disabled` is a field of the record and not of its settings, hence the separate argument.
// Children are added by the tests that need them.
headless::button::Button record(ButtonSettings settings, bool disabled = false) {
  headless::button::Button b(dore::ElementId::integer(1));
  b.settings = settings;
  b.disabled = disabled;
  return b;
}

struct Drawn {
  StyleRefinement base, hover, active, focus, selected;
};
// Takes the record by value because `render` consumes it. Each list is composed on its own, so
// `hover` holds just what hovering changes and not the base style beneath it.
Drawn draw(headless::button::Button b, const theme::Theme& theme = light()) {
  headless::button::Button r = render(std::move(b), theme);
  return {headless::composed(r.style), headless::composed(r.hover_style), headless::composed(r.active_style),
          headless::composed(r.focus_style), headless::composed(r.selected_style)};
}

// An absent colour stays an absent background, so a table row can demand that a style sets no fill
// at all.
std::optional<Background> fill(std::optional<Hsla> c) {
  if (!c) return std::nullopt;
  return Background(*c);
}
// Gives -1 for an unset length. No expected size is negative, so a missing value fails the
// comparison instead of passing as 0.
float length(const std::optional<dore::Length>& l) { return l ? l->definite.fixed.value : -1; }
float rel(const std::optional<dore::RelativeLength>& l) { return l ? l->fixed.value : -1; }

// Nothing is set on the settings here, so this pins the defaults. The height of 32, padding of 12,
// gap of 8 and font of 16 are the values that the next test expects for `size` 2, since sizes
// count from 0.
TEST(BrennetButton, ADefaultButtonIsGraySolidOfSizeThree) {
  headless::button::Button b(dore::ElementId::integer(1));
  Drawn d = draw(std::move(b));
  EXPECT_EQ(d.base.background, Background(hex(0x8b8d98ff)));  // Slate 9
  EXPECT_EQ(d.base.text.color, Hsla::white());
  EXPECT_EQ(length(d.base.min_size.height), 32);
  EXPECT_EQ(length(d.base.max_size.height), 32);
  EXPECT_EQ(rel(d.base.padding.left), 12);
  EXPECT_EQ(rel(d.base.padding.right), 12);
  EXPECT_FALSE(d.base.padding.top);
  EXPECT_EQ(rel(d.base.gap.width), 8);
  EXPECT_EQ(rel(d.base.gap.height), 8);
  EXPECT_EQ(d.base.text.font_size, dore::FixedLength::pixels(16));
  EXPECT_EQ(d.base.corner_radii.top_left, dore::FixedLength::pixels(4));
  EXPECT_EQ(d.base.corner_radii.bottom_right, dore::FixedLength::pixels(4));
  EXPECT_EQ(d.base.text.white_space, dore::WhiteSpace::Nowrap);
  EXPECT_EQ(d.base.display, dore::Display::Flex);
  EXPECT_EQ(d.base.align_items, dore::AlignItems::Center);
  EXPECT_EQ(d.base.justify_content, dore::AlignContent::Center);
}

// The last row turns full spacing off: height, padding and gap shrink by the factor 0.825 (24 to
// 19.8 and 8 to 6.6) while the font stays at 14. The `size` 2 row shows that an explicit `true`
// gives the default's measures.
TEST(BrennetButton, SizesFollowTheSpacingTableAndSizeFourTakesFontFive) {
  struct Case {
    std::uint8_t size;
    std::optional<bool> full_spacing;
    float height, padding, gap, font;
  } cases[] = {
      {0, {}, 16, 4, 4, 12},
      {1, {}, 24, 8, 8, 14},
      {2, true, 32, 12, 8, 16},
      {3, {}, 40, 16, 12, 20},
      {1, false, 19.8f, 6.6f, 6.6f, 14},
  };
  // The float comparison allows for rounding, which 19.8 and 6.6 need as they have no exact binary
  // form.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << int(c.size));
    Drawn d = draw(record({.full_spacing = c.full_spacing, .size = c.size}));
    EXPECT_FLOAT_EQ(length(d.base.min_size.height), c.height);
    EXPECT_FLOAT_EQ(rel(d.base.padding.left), c.padding);
    EXPECT_FLOAT_EQ(rel(d.base.gap.width), c.gap);
    EXPECT_FLOAT_EQ(d.base.text.font_size->value, c.font);
  }
}

// A button becomes square in two ways: by the `icon_only` setting, or by having an svg as its sole
// child. With a second child it keeps its padding and its width is left open.
TEST(BrennetButton, IconButtonsAreSquareWithoutPaddingOrGap) {
  Drawn forced = draw(record({.icon_only = true, .size = 0}));
  EXPECT_EQ(length(forced.base.min_size.width), 16);
  EXPECT_EQ(length(forced.base.max_size.width), 16);
  EXPECT_EQ(length(forced.base.min_size.height), 16);
  EXPECT_EQ(length(forced.base.max_size.height), 16);
  EXPECT_FALSE(forced.base.padding.left);
  EXPECT_FALSE(forced.base.gap.width);

  // `icon_only` is not set here, so the square of 32 comes from looking at the children.
  headless::button::Button only_icon = record({});
  only_icon = std::move(only_icon).child(dore::svg());
  EXPECT_EQ(length(draw(std::move(only_icon)).base.max_size.width), 32);

  headless::button::Button icon_and_label = record({});
  icon_and_label = std::move(icon_and_label).child(dore::svg()).child(dore::div());
  Drawn labelled = draw(std::move(icon_and_label));
  EXPECT_FALSE(labelled.base.max_size.width);
  EXPECT_EQ(rel(labelled.base.padding.left), 12);
}

// Tomato and Danger are set together to show which one wins. The second check drops the accent,
// and the role then gives Ruby.
TEST(BrennetButton, AnExplicitAccentWinsOverTheColourRole) {
  Drawn d = draw(record({.color_variant = theme::ColorVariant::Danger, .color = theme::AccentColor::Tomato}));
  EXPECT_EQ(d.base.background, Background(solid("Tomato", 9)));
  EXPECT_EQ(draw(record({.color_variant = theme::ColorVariant::Danger})).base.background, Background(solid("Ruby", 9)));
}

// Full radius depends on the size: `size` 3 is 40 high, so the corner is 20. A custom radius is
// taken as it stands.
TEST(BrennetButton, FullRadiusIsHalfTheHeight) {
  Drawn d = draw(record({.radius = theme::Radius::of(theme::RadiusKind::Full), .size = 3}));
  EXPECT_EQ(d.base.corner_radii.top_left, dore::FixedLength::pixels(20));
  Drawn custom = draw(record({.radius = theme::Radius::custom_px(7)}));
  EXPECT_EQ(custom.base.corner_radii.top_left, dore::FixedLength::pixels(7));
}

// Every variant at rest, hovered, pressed, selected and focused, enabled and disabled, with and
// without high contrast, as the look tables give them.
TEST(BrennetButton, StatesOfEveryVariant) {
  // Plain carries an underline mode. `Never` keeps underlines out of this table, and the other
  // modes have their own test.
  const ButtonVariant kPlainNever = ButtonVariant::plain(UnderlineMode::Never);
  // The lists are compared element by element, so the order of the shadows counts as much as their
  // values.
  const Shadows kClassic = {inset_shadow(0, Ga(4), 0, 0, 1), inset_shadow(1, Ga(3), 0, -2, 0),
                            inset_shadow(0, Sa(9), 0, 0, 1), inset_shadow(2, W(9), 0, 4, -2),
                            inset_shadow(1, W(9), 0, 2, -1)};
  // The same list without the `Sa(9)` ring, the one entry in the accent colour. What remains is
  // gray and white.
  const Shadows kClassicDisabled = {inset_shadow(0, Ga(4), 0, 0, 1), inset_shadow(1, Ga(3), 0, -2, 0),
                                    inset_shadow(2, W(9), 0, 4, -2), inset_shadow(1, W(9), 0, 2, -1)};
  const Shadows kRingA8 = {inset_shadow(0, Sa(8), 0, 0, 1)};
  // A fill with alpha 0 is still a set fill. Disabled Outline and Ghost must give this one, while
  // disabled Plain must set none.
  const Hsla kTransparent{0, 0, 1, 0};
  // The fields with defaults come last so that a disabled row can stop after `text`. An unset
  // `rest`, `shadows` or `hover_shadows` is itself an expectation; an unset `active` or `selected`
  // just means that the row doesn't check that colour.
  struct Case {
    ButtonVariant variant;
    bool disabled, high_contrast;
    std::optional<Hsla> rest;
    std::optional<Shadows> shadows;
    Hsla text;
    std::optional<Hsla> hover = std::nullopt, active = std::nullopt, selected = std::nullopt;
    std::optional<float> focus_offset = std::nullopt;
    std::optional<Shadows> hover_shadows = std::nullopt;
  } cases[] = {
      {ButtonVariant::Classic, false, false, S(9), kClassic, Hsla::white(), S(10), std::nullopt, std::nullopt, 2},
      {ButtonVariant::Solid, false, false, S(9), std::nullopt, Hsla::white(), S(10), std::nullopt, std::nullopt, 2},
      {ButtonVariant::Soft, false, false, Sa(3), std::nullopt, Sa(11), Sa(4), Sa(5), Sa(6), -1},
      {ButtonVariant::Surface, false, false, hex(0xf5f8ffcc), Shadows{inset_shadow(0, Sa(7), 0, 0, 1)}, Sa(11),
       std::nullopt, Sa(3), Sa(4), -1, kRingA8},
      {ButtonVariant::Outline, false, false, std::nullopt, kRingA8, Sa(11), Sa(2), Sa(3), Sa(4), -1},
      {ButtonVariant::Ghost, false, false, std::nullopt, std::nullopt, Sa(11), Sa(3), Sa(4), Sa(5), -1},
      {kPlainNever, false, false, std::nullopt, std::nullopt, Sa(11), std::nullopt, std::nullopt, std::nullopt,
       std::nullopt},
      {ButtonVariant::Classic, false, true, S(12), kClassic, S(1), std::nullopt, std::nullopt, std::nullopt, 2},
      {ButtonVariant::Solid, false, true, S(12), std::nullopt, S(1), std::nullopt, std::nullopt, std::nullopt, 2},
      {ButtonVariant::Soft, false, true, Sa(3), std::nullopt, S(12), Sa(4), Sa(5), Sa(6), -1},
      {ButtonVariant::Classic, true, false, G(2), kClassicDisabled, Ga(8)},
      {ButtonVariant::Solid, true, true, Ga(3), std::nullopt, Ga(8)},
      {ButtonVariant::Soft, true, false, Ga(3), std::nullopt, Ga(8)},
      {ButtonVariant::Surface, true, false, Ga(2), Shadows{inset_shadow(0, Ga(6), 0, 0, 1)}, Ga(8)},
      {ButtonVariant::Outline, true, false, kTransparent, Shadows{inset_shadow(0, Ga(7), 0, 0, 1)}, Ga(8)},
      {ButtonVariant::Ghost, true, false, kTransparent, std::nullopt, Ga(8)},
      {kPlainNever, true, false, std::nullopt, std::nullopt, Ga(8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant byte " << int(c.variant.to_byte()) << " disabled " << c.disabled
                                    << " high contrast " << c.high_contrast);
    // The role is fixed to Primary so that accent colours come from Indigo and can't be mistaken
    // for the Slate of the disabled rows.
    Drawn d = draw(
        record({.high_contrast = c.high_contrast, .color_variant = theme::ColorVariant::Primary, .variant = c.variant},
               c.disabled));
    EXPECT_EQ(d.base.background, fill(c.rest));
    EXPECT_EQ(d.base.box_shadow, c.shadows);
    EXPECT_EQ(d.base.text.color, c.text);
    EXPECT_EQ(d.base.mouse_cursor,
              c.disabled ? std::optional(dore::CursorStyle::OperationNotAllowed) : std::optional<dore::CursorStyle>());
    // A disabled button must have empty state styles, not merely equal ones, so that pointing at
    // it or focusing it changes nothing. The checks after this block are for enabled buttons.
    if (c.disabled) {
      EXPECT_TRUE(d.hover.is_empty());
      EXPECT_TRUE(d.active.is_empty());
      EXPECT_TRUE(d.selected.is_empty());
      EXPECT_TRUE(d.focus.is_empty());
      continue;
    }
    // The filtered colours of the strong variants have a test of their own.
    if (c.hover || !c.high_contrast) {
      // Without high contrast an unset `hover` demands that hovering sets no fill, as for Surface
      // and Plain. With high contrast it skips the check, because Classic and Solid then use a
      // filtered colour.
      EXPECT_EQ(d.hover.background, fill(c.hover));
    }
    // Surface is the one row with a value here: hovering moves its ring from a7 to a8 and leaves
    // the fill alone. For the other enabled rows the hover style must not touch the shadows.
    EXPECT_EQ(d.hover.box_shadow, c.hover_shadows);
    if (c.active) {
      EXPECT_EQ(d.active.background, fill(c.active));
    }
    if (c.selected) {
      EXPECT_EQ(d.selected.background, fill(c.selected));
    }
    EXPECT_EQ(d.focus.outline_width, dore::FixedLength::pixels(2));
    EXPECT_EQ(d.focus.outline_color, Sa(8));
    // This asks for a list that is set and empty. An unset list would fail, and it would also
    // leave the base shadows in place under the focus outline.
    EXPECT_EQ(d.focus.box_shadow, Shadows{});
    EXPECT_EQ(d.focus.border_widths.left, dore::FixedLength::pixels(0));
    // Classic and Solid put the outline 2 pixels outside, the tinted and outlined variants 1 pixel
    // inside, and Plain leaves the offset unset.
    if (c.focus_offset) {
      EXPECT_EQ(d.focus.outline_offset, dore::FixedLength::pixels(*c.focus_offset));
    } else {
      EXPECT_FALSE(d.focus.outline_offset);
    }
  }
}

// The filtered state colours: contrast, then saturate, then brightness on the HSL form.
TEST(BrennetButton, FilteredStateColoursOfTheStrongVariants) {
  // The order matters because contrast pivots on 0.5. For lightness 0.3, contrast 0.88 gives 0.324
  // and brightness 1.1 then 0.3564; brightness first would give 0.33 and then 0.3504. The clamps
  // keep each step within 0 to 1.
  auto filtered = [](Hsla c, float contrast, float saturate, float brightness) {
    c.l = std::clamp((c.l - 0.5f) * contrast + 0.5f, 0.0f, 1.0f);
    c.s = std::clamp(c.s * saturate, 0.0f, 1.0f);
    c.l = std::clamp(c.l * brightness, 0.0f, 1.0f);
    return c;
  };
  ButtonSettings primary{.color_variant = theme::ColorVariant::Primary};
  primary.variant = ButtonVariant::Solid;
  Drawn solid_button = draw(record(primary));
  // Pressed and selected start from step 10, the hover colour, and not from step 9 at rest. The
  // contrast of 1 leaves the lightness alone.
  EXPECT_EQ(solid_button.active.background, Background(filtered(S(10), 1, 1.1f, 0.92f)));
  EXPECT_EQ(solid_button.selected.background, Background(filtered(S(10), 1, 1.15f, 0.88f)));

  primary.high_contrast = true;
  Drawn strong = draw(record(primary));
  // In high contrast all three states start from step 12, the fill at rest. Here brightness is
  // above 1, so the states get lighter, where the normal ones get darker.
  EXPECT_EQ(strong.hover.background, Background(filtered(S(12), 0.88f, 1.1f, 1.1f)));
  EXPECT_EQ(strong.active.background, Background(filtered(S(12), 0.82f, 1.2f, 1.16f)));
  EXPECT_EQ(strong.selected.background, Background(filtered(S(12), 0.78f, 1.25f, 1.2f)));

  // The same settings object is used again, so high contrast must be turned off before Classic is
  // drawn, or its states would start from step 12.
  primary.high_contrast = false;
  primary.variant = ButtonVariant::Classic;
  Drawn classic = draw(record(primary));
  // A pressed Classic button has a gradient instead of a flat fill. The pointer is null for any
  // other kind of background, and the assertion ends the test before it is read.
  const auto* gradient = std::get_if<dore::LinearGradient>(&*classic.active.background);
  ASSERT_NE(gradient, nullptr);
  EXPECT_EQ(gradient->angle, 0);
  ASSERT_EQ(gradient->color_stops.stops().size(), 2u);
  Hsla top = S(9);
  // Moves alpha 30% of the way to 1. An opaque step 9 stays at 1 + 0 × 0.3 = 1, so both stops then
  // have the same colour.
  top.a = top.a + (1 - top.a) * 0.3f;
  EXPECT_EQ(gradient->color_stops.stops()[0].color, top);
  EXPECT_EQ(gradient->color_stops.stops()[1].color, S(9));
  EXPECT_EQ(gradient->color_stops.stops()[1].position, 1);
  // Two more shadows than the five of `kClassic` at rest. Only the number is checked here, not the
  // entries.
  EXPECT_EQ(classic.active.box_shadow->size(), 7u);
  EXPECT_EQ(classic.selected.background, Background(filtered(S(10), 1, 1.15f, 0.88f)));
}

TEST(BrennetButton, PlainUnderlinesByItsMode) {
  // The line has no colour of its own, so the expected underline is compared with an unset colour
  // and not with the text colour.
  dore::UnderlineStyle line{dore::px(1), std::nullopt, false};
  struct Case {
    UnderlineMode mode;
    bool at_rest, on_hover, pointer;
  } cases[] = {{UnderlineMode::Always, true, true, false},
               {UnderlineMode::Hover, false, true, true},
               {UnderlineMode::Never, false, false, false}};
  // The hover style repeats the line for `Always` as well as adding it for `Hover`. Only `Hover`
  // mode changes the cursor, but the text moves to a12 in all three.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode));
    Drawn d = draw(record({.color_variant = theme::ColorVariant::Primary, .variant = ButtonVariant::plain(c.mode)}));
    EXPECT_EQ(d.base.text.underline, c.at_rest ? std::optional(line) : std::nullopt);
    EXPECT_EQ(d.hover.text.underline, c.on_hover ? std::optional(line) : std::nullopt);
    EXPECT_EQ(d.hover.text.color, Sa(12));
    EXPECT_EQ(d.hover.mouse_cursor, c.pointer ? std::optional(dore::CursorStyle::PointingHand) : std::nullopt);
  }
}

TEST(BrennetButton, AnUnderlineAlreadySetKeepsItsColourAndTakesOnePixel) {
  // Calls the base style directly, since the point is a style that already has an underline before
  // the button's step. The thickness goes from 3 to 1, while the black and the last flag survive.
  ButtonLook look{ButtonSettings{.variant = ButtonVariant::plain(UnderlineMode::Always)}, false, false};
  StyleRefinement given;
  given.text.underline = dore::UnderlineStyle{dore::px(3), Hsla::black(), true};
  StyleRefinement out = button_base_style(given, look, light());
  EXPECT_EQ(out.text.underline, (dore::UnderlineStyle{dore::px(1), Hsla::black(), true}));
}

TEST(BrennetButton, DarkModeTakesTheDarkSteps) {
  // `light()` gives a const reference to a shared theme, so the mode is changed on a copy.
  theme::Theme dark = light();
  dark.set_mode(theme::ThemeMode::Dark);
  Drawn d = draw(record({}), dark);
  EXPECT_EQ(d.base.background, Background(solid("Slate", 9, headless::test::Mode::Dark)));
}

TEST(BrennetButton, ButtonVariantBytesAreTheStoredOrder) {
  // Bytes 0 to 8 must survive the round trip. Changing their order would give stored values
  // another meaning, which the fixed pairs below guard against.
  for (std::uint8_t byte = 0; byte <= 8; ++byte) EXPECT_EQ(ButtonVariant::from_byte(byte).to_byte(), byte);
  EXPECT_EQ(ButtonVariant::from_byte(2), ButtonVariant::plain(UnderlineMode::Never));
  EXPECT_EQ(ButtonVariant::from_byte(3), ButtonVariant::Classic);
  EXPECT_EQ(ButtonVariant::from_byte(8), ButtonVariant::Ghost);
  EXPECT_EQ(ButtonVariant::Solid.to_byte(), 4);
  // A byte outside the known range falls back to Solid instead of failing.
  EXPECT_EQ(ButtonVariant::from_byte(200), ButtonVariant::Solid);
}

}  // namespace
}  // namespace brennet::button
