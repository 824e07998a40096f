/*
 * Checks the slider at two levels. The table and geometry tests build a record, turn it into
 * layers with the Brennet look and compare fills, shadows and sizes without a window. The last
 * test draws a slider, presses on its track and follows the value through the renderer that is
 * kept between frames to the width of the range.
 */
#include "brennet/components/slider/slider.h"

#include <gtest/gtest.h>

#include "brennet/test_support/brennet_theme.h"
#include "headless/components/presets/style_values.h"
#include "headless/test_support/overlay_window.h"
#include "headless/test_support/scale_colours.h"

namespace brennet::slider {
namespace {

using dore::Background;
using dore::BoxShadow;
using dore::Hsla;
using headless::presets::inset_shadow;
using headless::presets::LookVariant;
using headless::presets::outer_shadow;
using headless::presets::ring;
using headless::test::alpha;
using headless::test::black_alpha;
using headless::test::solid;
using Shadows = std::vector<BoxShadow>;

const theme::Theme& light() { return test::light_theme(); }
using headless::slider::SliderLayers;
// The layers the set's slider draws for `record` at `fraction`.
SliderLayers slider_layers(const headless::slider::Slider& record, float fraction, const theme::Theme& theme) {
  // The look is built from the record's own settings, so a test cannot pair a record with colours
  // meant for another.
  return headless::slider::styled_layers(record, fraction, theme, BrennetSlider::look(record.settings, theme));
}
// Short names keep the table rows readable. Indigo is the scale Primary gives in the light theme
// and Slate its gray; the suffix a picks the alpha steps.
Hsla S(int n) { return solid("Indigo", n); }
Hsla Sa(int n) { return alpha("Indigo", n); }
Hsla G(int n) { return solid("Slate", n); }
Hsla Ga(int n) { return alpha("Slate", n); }
Hsla B(int n) { return black_alpha(n); }
// Keeps "no colour" as an empty optional, so an unset background is compared as unset and not as
// some default colour.
std::optional<Background> fill(std::optional<Hsla> c) { return c ? std::optional(Background(*c)) : std::nullopt; }

// No accent is named in the settings, so the range takes its colours from the Primary variant.
headless::slider::Slider record(LookVariant variant, bool disabled = false, bool high_contrast = false) {
  headless::slider::Slider s(dore::ElementId::integer(1));
  s.settings = {.high_contrast = high_contrast, .variant = variant, .color_variant = theme::ColorVariant::Primary};
  s.disabled = disabled;
  return s;
}

TEST(BrennetSlider, LayersByVariantWithDisabledOverEvery) {
  // Vectors compare element by element, so the shadows below must stand in the same order as in
  // the look, not merely be the same set.
  const Shadows level1 = light().palette.shadows()[0];
  const Shadows raised_thumb{ring(B(3), false), outer_shadow(3, B(1), 0, 1, 0), outer_shadow(4, B(1), 0, 2, -1)};
  const Shadows tinted_thumb{ring(B(3), false), ring(Ga(2), false), ring(Sa(2), false), outer_shadow(2, Ga(4), 0, 1, 0),
                             outer_shadow(3, Ga(3), 0, 1, -0.5f)};
  const Shadows bevel{ring(Ga(3), true), ring(Sa(4), true), ring(B(1), true), inset_shadow(2, B(2), 0, 1.5f, 0)};
  // Differs from the plain bevel in its rings: the accent's is gone and the black one rises from
  // step 1 to step 2.
  const Shadows strong_bevel{ring(Ga(3), true), ring(B(2), true), inset_shadow(2, B(2), 0, 1.5f, 0)};
  struct Case {
    // A raw byte rather than the enum, so that a value with no named look, such as 7, can be
    // tried.
    std::uint8_t variant;
    // Disabled overrides both other choices: {0, true, true} and {2, true, false} expect identical
    // layers.
    bool disabled, high_contrast;
    std::optional<Hsla> track;
    std::optional<Shadows> track_shadows;
    std::optional<Hsla> range;
    std::optional<Shadows> range_shadows;
    Hsla thumb;
    Shadows thumb_shadows;
  } cases[] = {
      {0, false, false, Ga(3), level1, S(9), bevel, Hsla::white(), raised_thumb},
      {0, false, true, Ga(3), level1, S(9), strong_bevel, Hsla::white(), raised_thumb},
      {1, false, false, Ga(3), Shadows{ring(Ga(5), true)}, S(9), Shadows{ring(Ga(5), true)}, Hsla::white(),
       Shadows{ring(B(4), false)}},
      {2, false, false, Ga(4), std::nullopt, S(6), std::nullopt, Hsla::white(), tinted_thumb},
      // A look byte above 2 draws as Tinted.
      {7, false, true, Ga(4), std::nullopt, S(6), std::nullopt, Hsla::white(), tinted_thumb},
      {0, true, true, std::nullopt, Shadows{ring(Ga(4), true)}, std::nullopt, std::nullopt, G(1),
       Shadows{ring(G(6), false)}},
      {2, true, false, std::nullopt, Shadows{ring(Ga(4), true)}, std::nullopt, std::nullopt, G(1),
       Shadows{ring(G(6), false)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << int(c.variant) << " disabled " << c.disabled << " high contrast "
                                    << c.high_contrast);
    // Any fraction would serve, as only fills and shadows are compared here.
    SliderLayers l = slider_layers(record(LookVariant{c.variant}, c.disabled, c.high_contrast), 0.5f, light());
    EXPECT_EQ(l.track.background, fill(c.track));
    EXPECT_EQ(l.track.box_shadow, c.track_shadows);
    EXPECT_EQ(l.range.background, fill(c.range));
    EXPECT_EQ(l.range.box_shadow, c.range_shadows);
    EXPECT_EQ(l.thumb.background, fill(c.thumb));
    EXPECT_EQ(l.thumb.box_shadow, c.thumb_shadows);
  }
}

TEST(BrennetSlider, GeometryOfTheFourLayers) {
  headless::slider::Slider horizontal = record(LookVariant::Outlined);
  SliderLayers h = slider_layers(horizontal, 0.25f, light());
  EXPECT_EQ(h.root.size.height, dore::Length::pixels(12));
  EXPECT_EQ(h.root.size.width, dore::Length::fraction_of(1));
  EXPECT_EQ(h.root.flex_shrink, 0.0f);
  // An equal minimum and maximum pin the track's thickness to 8 px.
  EXPECT_EQ(h.track.min_size.height, dore::Length::pixels(8));
  EXPECT_EQ(h.track.max_size.height, dore::Length::pixels(8));
  // A relative track is the box against which the absolute range is placed, so the range's
  // fraction is a share of the track: 0.25 of a 200 px track is 50 px.
  EXPECT_EQ(h.track.position, dore::Position::Relative);
  // Far more than half the 8 px thickness, which makes the ends fully round.
  EXPECT_EQ(h.track.corner_radii.top_left, dore::FixedLength::pixels(9999));
  EXPECT_EQ(h.range.position, dore::Position::Absolute);
  EXPECT_EQ(h.range.size.width, dore::Length::fraction_of(0.25f));
  EXPECT_EQ(h.range.inset.left, dore::Length::pixels(0));
  EXPECT_FALSE(h.range.inset.right);
  EXPECT_EQ(h.range.corner_radii.bottom_right, dore::FixedLength::pixels(9999));
  // The thumb is 6 px larger than the 12 px root, so it reaches beyond it.
  EXPECT_EQ(h.thumb.size.width, dore::Length::pixels(18));
  EXPECT_EQ(h.thumb.size.height, dore::Length::pixels(18));

  // A reversed slider's range grows from the right edge.
  horizontal.reversed = true;
  SliderLayers r = slider_layers(horizontal, 0.25f, light());
  EXPECT_EQ(r.range.inset.right, dore::Length::pixels(0));
  EXPECT_FALSE(r.range.inset.left);

  headless::slider::Slider vertical = record(LookVariant::Outlined);
  vertical.horizontal = false;
  // The axes swap: thickness is now a width and the range's fraction a height. The fraction 1 also
  // covers the full end of the scale.
  SliderLayers v = slider_layers(vertical, 1.0f, light());
  EXPECT_EQ(v.root.size.width, dore::Length::pixels(12));
  EXPECT_EQ(v.track.min_size.width, dore::Length::pixels(8));
  EXPECT_EQ(v.range.size.height, dore::Length::fraction_of(1));
}

// The styled slider draws the value the user set: it reads the renderer the unstyled slider
// keeps, found under the same id every frame.
TEST(BrennetSlider, TheRangeFollowsTheValueAPressSets) {
  std::vector<dore::Entity<headless::slider::SliderRenderer>> made;
  std::optional<dore::Subscription> watching;
  headless::test::OverlayWindow w([&](dore::Window&, dore::App& app) {
    // The builder runs again for each draw, so the observer is registered only once; a second one
    // would record a new renderer twice. The optional keeps the subscription alive for the whole
    // test.
    if (!watching) {
      watching = app.observe_new<headless::slider::SliderRenderer>(
          [&made](dore::Entity<headless::slider::SliderRenderer> r, std::optional<dore::AnyWindowHandle>, dore::App&) {
            made.push_back(std::move(r));
          });
    }
    headless::slider::Slider s(dore::ElementId::name(dore::SharedString::from_static("volume")));
    // Start and target, 0.25 and 0.75, are both multiples of the step, so rounding to a step
    // cannot move the value expected after the press.
    s.default_value = 0.25f;
    s.step = 0.25f;
    return dore::into_any_element(dore::div().flex().size(200, 20).child(Slider(std::move(s))));
  });
  // Parks the pointer well outside the 200 by 20 px slider before the first reading.
  w.move(390, 290);
  w.redraw();
  ASSERT_EQ(made.size(), 1u);
  // Reads the renderer at each call, so the same lambda shows the width before and after the
  // press.
  auto range_width = [&] { return headless::composed(made[0].read(*w.app).config.range_style).size.width; };
  EXPECT_EQ(range_width(), dore::Length::fraction_of(0.25f));
  dore::Bounds<dore::Pixels> track = made[0].read(*w.app).track_bounds;
  // The bounds come from a finished layout; with a zero width, the press position below would mean
  // nothing.
  ASSERT_GT(track.size.width.value, 0);
  // Three quarters along the track: one 200 px wide that starts at 0 gives x = 150.
  float x = track.origin.x.value + track.size.width.value * 0.75f;
  float y = track.origin.y.value + track.size.height.value / 2;
  w.down(x, y);
  w.up(x, y);
  // The press changes the stored value, but the range's style is written while rendering, so a
  // draw must come before the width is read again.
  w.frame();
  w.redraw();
  // Still the same renderer: had a later frame made a new one, the pressed value would have stayed
  // behind in the old.
  EXPECT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].read(*w.app).stored, 0.75f);
  EXPECT_EQ(range_width(), dore::Length::fraction_of(0.75f));
}

}  // namespace
}  // namespace brennet::slider
