/*
 * Checks the input layers in two ways. Most tests call input_layers directly with a look and
 * compare single values for size, variant, colour, radius and mode against the light theme or a
 * dark copy. The last one draws a styled field and area in a window and reads the settings that
 * arrive at the unstyled input's renderer, which covers the step from layers to input. Short
 * helpers name the expected colours and unwrap optional lengths.
 */
#include "brennet/components/input/input_style.h"

#include <gtest/gtest.h>

#include "brennet/components/text_area/text_area.h"
#include "brennet/components/text_field/text_field.h"
#include "brennet/test_support/brennet_theme.h"
#include "color/hex/hex.h"
#include "headless/components/presets/style_values.h"
#include "headless/components/xhelper/style_list.h"
#include "headless/test_support/overlay_window.h"
#include "headless/test_support/scale_colours.h"

namespace brennet::input {
namespace {

using dore::Background;
using dore::BoxShadow;
using dore::Hsla;
using dore::StyleRefinement;
using headless::presets::LookVariant;
using headless::presets::ring;
using headless::test::alpha;
using headless::test::Mode;
using headless::test::solid;
using Shadows = std::vector<BoxShadow>;

const theme::Theme& light() { return test::light_theme(); }
Hsla hex(std::uint32_t rgba) { return dore::rgba_to_hsla(color::rgba(rgba)); }
// Expected grays are taken from Slate, the gray scale of the test theme: G gives the solid step
// and Ga the alpha step of the same number.
Hsla G(int n) { return solid("Slate", n); }
Hsla Ga(int n) { return alpha("Slate", n); }
// Unset reads as -1, which no case expects, so a missing length cannot pass. Only the fixed part
// is read, which is why lengths given as fractions are compared whole.
float fixed(const std::optional<dore::Length>& l) { return l ? l->definite.fixed.value : -1; }
float rel(const std::optional<dore::RelativeLength>& l) { return l ? l->fixed.value : -1; }
// Sets the alpha outright instead of scaling it, on a copy of the colour.
Hsla with_alpha(Hsla c, float a) {
  c.a = a;
  return c;
}

// The empty look stands for size 2, so the height is spacing[5], which is 32. Minimum and maximum
// are both 32, which fixes the height of a field.
TEST(BrennetInput, ADefaultFieldIsOutlinedOfSizeTwo) {
  InputLayers l = input_layers({}, false, false, light());
  EXPECT_EQ(fixed(l.base.min_size.height), 32);
  EXPECT_EQ(fixed(l.base.max_size.height), 32);
  EXPECT_EQ(l.base.size.width, dore::Length::fraction_of(1));
  EXPECT_EQ(l.base.display, dore::Display::Flex);
  EXPECT_EQ(l.base.align_items, dore::AlignItems::Center);
  EXPECT_EQ(rel(l.base.padding.left), 12);
  EXPECT_EQ(rel(l.base.padding.right), 12);
  // A field is padded at its sides only; its content is centred vertically by the flex box.
  EXPECT_FALSE(l.base.padding.top);
  EXPECT_EQ(l.base.background, Background(hex(0xffffffd9)));
  EXPECT_EQ(l.base.box_shadow, Shadows{ring(Ga(7), false)});
  EXPECT_EQ(l.base.text.font_size, dore::FixedLength::pixels(16));
  EXPECT_EQ(l.base.text.line_height, dore::RelativeLength::pixels(26));
  EXPECT_EQ(l.base.text.color, G(12));
  EXPECT_EQ(l.base.corner_radii.top_left, dore::FixedLength::pixels(4));
  EXPECT_FALSE(l.base.corner_superellipse);
  // Muted draws with the gray scale.
  EXPECT_EQ(l.selection, Ga(5));
  EXPECT_EQ(l.placeholder.text.color, with_alpha(G(12), 0.6f));
  EXPECT_EQ(l.disabled.background, Background(Ga(3)));
  EXPECT_EQ(l.disabled.text.color, Ga(9));
  EXPECT_EQ(l.focus.outline_width, dore::FixedLength::pixels(2));
  EXPECT_EQ(l.focus.outline_color, Ga(8));
  EXPECT_EQ(l.focus.border_widths.top, dore::FixedLength::pixels(0));
  // An empty list is not the same as an unset one: it is a set value, so focus replaces the ring
  // of the base layer with no shadow at all.
  EXPECT_EQ(l.focus.box_shadow, Shadows{});
}

// Each size is tried as a field and as an area, since the two share font and line height but not
// the box. At size 2 a field pads its sides by 12 and an area by 8. Size 9 expects the numbers of
// size 3.
TEST(BrennetInput, SizesOfFieldsAndAreas) {
  struct Case {
    std::uint8_t size;
    float height, field_padding, font, line, area_vertical, area_horizontal;
  } cases[] = {{0, 16, 8, 12, 20, 4, 6},
               {1, 24, 8, 14, 24, 4, 6},
               {2, 32, 12, 16, 26, 6, 8},
               {3, 40, 12, 18, 28, 8, 12},
               {9, 40, 12, 18, 28, 8, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << int(c.size));
    InputLayers field = input_layers({.size = c.size}, false, false, light());
    EXPECT_FLOAT_EQ(fixed(field.base.min_size.height), c.height);
    EXPECT_FLOAT_EQ(rel(field.base.padding.left), c.field_padding);
    EXPECT_FLOAT_EQ(field.base.text.font_size->value, c.font);
    EXPECT_FLOAT_EQ(rel(field.base.text.line_height), c.line);
    InputLayers area = input_layers({.size = c.size}, false, true, light());
    // An area has no fixed height and no flex display, so both must stay unset and not merely be
    // zero.
    EXPECT_FALSE(area.base.min_size.height);
    EXPECT_FALSE(area.base.display);
    EXPECT_EQ(area.base.position, dore::Position::Relative);
    EXPECT_FLOAT_EQ(rel(area.base.padding.top), c.area_vertical);
    EXPECT_FLOAT_EQ(rel(area.base.padding.bottom), c.area_vertical);
    EXPECT_FLOAT_EQ(rel(area.base.padding.left), c.area_horizontal);
    EXPECT_FLOAT_EQ(area.base.text.font_size->value, c.font);
  }
}

TEST(BrennetInput, BackgroundEdgeAndTextByVariant) {
  const Shadows level1 = light().palette.shadows()[0];
  const Hsla surface = hex(0xffffffd9);
  auto tomato = [](int n) { return solid("Tomato", n); };
  auto tomato_a = [](int n) { return alpha("Tomato", n); };
  struct Case {
    std::uint8_t variant;
    bool disabled;
    Hsla background;
    // Unset means that the layer says nothing about shadows, as for the tinted and disabled cases;
    // a set list must match exactly.
    std::optional<Shadows> shadows;
    Hsla text, placeholder, focus;
  } cases[] = {
      {0, false, surface, level1, G(12), with_alpha(G(12), 0.6f), tomato_a(8)},
      {1, false, surface, Shadows{ring(Ga(7), false)}, G(12), with_alpha(G(12), 0.6f), tomato_a(8)},
      {2, false, tomato_a(3), std::nullopt, tomato(12), with_alpha(tomato(12), 0.6f), tomato_a(8)},
      // A look byte above 2 draws as Tinted.
      {6, false, tomato_a(3), std::nullopt, tomato(12), with_alpha(tomato(12), 0.6f), tomato_a(8)},
      // Disabled wins over the variant; the placeholder keeps the enabled colour.
      {2, true, Ga(3), std::nullopt, Ga(6), with_alpha(tomato(12), 0.6f), Ga(8)},
      {0, true, Ga(3), std::nullopt, Ga(6), with_alpha(G(12), 0.6f), Ga(8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << int(c.variant) << " disabled " << c.disabled);
    // The variant is built from a raw byte, which allows the value 6 that has no name. Colour role
    // and colour name disagree on purpose: every coloured expectation is Tomato, so the name has
    // to win over Danger.
    InputLook look{.variant = LookVariant{c.variant},
                   .color_variant = theme::ColorVariant::Danger,
                   .color = theme::AccentColor::Tomato};
    InputLayers l = input_layers(look, c.disabled, false, light());
    EXPECT_EQ(l.base.background, Background(c.background));
    EXPECT_EQ(l.base.box_shadow, c.shadows);
    EXPECT_EQ(l.base.text.color, c.text);
    EXPECT_EQ(l.placeholder.text.color, c.placeholder);
    EXPECT_EQ(l.focus.outline_color, c.focus);
    // The selection keeps the named colour in the disabled cases too, unlike the focus outline,
    // which turns gray there.
    EXPECT_EQ(l.selection, tomato_a(5));
  }
  // Without a named colour the colour role chooses the scale.
  InputLayers danger = input_layers({.variant = LookVariant::Tinted, .color_variant = theme::ColorVariant::Danger},
                                    false, false, light());
  // Danger alone leads to Ruby, the scale that the named Tomato displaced in the cases above.
  EXPECT_EQ(danger.base.background, Background(alpha("Ruby", 3)));
}

// A full radius comes out as 16, half the 32 height of the default field, and none as 0.
TEST(BrennetInput, RadiiAndTheDarkSurface) {
  EXPECT_EQ(input_layers({.radius = theme::Radius::of(theme::RadiusKind::Full)}, false, false, light())
                .base.corner_radii.top_left,
            dore::FixedLength::pixels(16));
  EXPECT_EQ(input_layers({.radius = theme::Radius::of(theme::RadiusKind::None)}, false, false, light())
                .base.corner_radii.top_left,
            dore::FixedLength::pixels(0));
  theme::Theme dark = light();
  dark.set_mode(theme::ThemeMode::Dark);
  // Both variants draw on the theme's surface colour, so both must follow the mode along with the
  // text.
  for (auto variant : {LookVariant::Raised, LookVariant::Outlined}) {
    InputLayers l = input_layers({.variant = variant}, false, false, dark);
    EXPECT_EQ(l.base.background, Background(hex(0x00000040)));
    EXPECT_EQ(l.base.text.color, solid("Slate", 12, Mode::Dark));
  }
}

// A field and an area drawn in a window hand their layers and selection colour to the input.
TEST(BrennetInput, TheStyledFieldAndAreaReachTheUnstyledInput) {
  using headless::text_input::TextInputRenderer;
  // Collects the renderers in the order they are created. The checks below rely on the field, as
  // the first child, coming before the area.
  std::vector<dore::Entity<TextInputRenderer>> made;
  // Held outside the closure, so the subscription outlives the call that makes it.
  std::optional<dore::Subscription> watching;
  headless::test::OverlayWindow w([&](dore::Window&, dore::App& app) {
    // The closure runs again for each draw; a second subscription would record new renderers
    // twice.
    if (!watching) {
      watching = app.observe_new<TextInputRenderer>([&made](dore::Entity<TextInputRenderer> r,
                                                            std::optional<dore::AnyWindowHandle>,
                                                            dore::App&) { made.push_back(std::move(r)); });
    }
    auto input = [](const char* name) {
      return headless::text_input::TextInput::with_id(dore::ElementId::name(dore::SharedString::from_static(name)));
    };
    headless::text_input::TextInput field = input("name");
    field.look.variant = LookVariant::Tinted;
    field.look.color_variant = theme::ColorVariant::Primary;
    headless::text_input::TextInput area = input("notes");
    // Only the disabled flag is set on the area; its multiline flag is left for the text area
    // element to set.
    area.is_disabled = true;
    return dore::into_any_element(dore::div()
                                      .flex_col()
                                      .size(300, 200)
                                      .child(text_field::TextField(headless::text_field::TextField(std::move(field))))
                                      .child(text_area::TextArea(headless::text_area::TextArea(std::move(area)))));
  });
  w.redraw();
  // Still two after the redraw: the renderers are kept from one draw to the next, not created
  // again. The check is fatal because both entries are indexed below.
  ASSERT_EQ(made.size(), 2u);
  const headless::text_input::TextInput& field = made[0].read(*w.app).settings();
  // The Primary role resolves to Indigo in this theme, so fill, selection and outline are steps 3,
  // 5 and 8 of one scale.
  EXPECT_EQ(headless::composed(field.styles).background, Background(alpha("Indigo", 3)));
  EXPECT_EQ(headless::composed(field.styles).min_size.height, dore::Length::pixels(32));
  EXPECT_EQ(field.selection_color, alpha("Indigo", 5));
  EXPECT_EQ(headless::composed(field.focus_styles).outline_color, alpha("Indigo", 8));
  const headless::text_input::TextInput& area = made[1].read(*w.app).settings();
  EXPECT_TRUE(area.is_multiline);
  // The gray fill sits in the base styles, because the disabled flag is already known when the
  // layers are built, while the text colour of step 9 arrives through the separate disabled list.
  EXPECT_EQ(headless::composed(area.styles).background, Background(Ga(3)));
  EXPECT_EQ(headless::composed(area.disabled_styles).text.color, Ga(9));
  EXPECT_EQ(headless::composed(area.styles).position, dore::Position::Relative);
}

}  // namespace
}  // namespace brennet::input
