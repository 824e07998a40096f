/*
 * Checks the Velmor UI slider look layer by layer: each table row pairs a variant, a disabled flag
 * and a high contrast flag with the colours and shadows expected for track, range and thumb. The
 * expectations are read from the same Theme the look is given, so the test pins which scale and
 * step each layer uses and not the colour values. A row's record goes through slider_layers, which
 * asks VelmorUISlider for the look and lets the shared slider turn it into layers.
 */
#include "velmor-ui/components/slider/slider.h"

#include <gtest/gtest.h>

#include "headless/components/presets/style_values.h"
#include "velmor-ui/test_support/velmor_theme.h"

namespace velmor_ui::slider {
namespace {

using dore::Background;
using dore::BoxShadow;
using dore::Hsla;
using headless::presets::inset_shadow;
using headless::presets::LookVariant;
using headless::presets::outer_shadow;
using headless::presets::ring;
using theme::ColorVariant;
using Shadows = std::vector<BoxShadow>;

theme::Theme velmor(bool dark = false) { return test::velmor_theme(dark); }
using headless::slider::SliderLayers;
// The layers the set's slider draws for `record` at `fraction`.
SliderLayers slider_layers(const headless::slider::Slider& record, float fraction, const theme::Theme& theme) {
  return headless::slider::styled_layers(record, fraction, theme, VelmorUISlider::look(record.settings, theme));
}
// Wraps a colour the way a layer stores it, so that the table can hold plain Hsla values and still
// compare equal to an optional Background; no colour stays no background.
std::optional<Background> fill(std::optional<Hsla> c) { return c ? std::optional(Background(*c)) : std::nullopt; }

// The colour variant is fixed at Success because the enabled rows take their range colour from
// that variant; changing it here alone breaks them.
headless::slider::Slider record(std::uint8_t variant, bool disabled, bool high_contrast) {
  headless::slider::Slider s(dore::ElementId::integer(1));
  s.settings = {
      .high_contrast = high_contrast, .variant = LookVariant{variant}, .color_variant = ColorVariant::Success};
  s.disabled = disabled;
  return s;
}

TEST(VelmorUISlider, LayersByVariantInBothModes) {
  for (bool dark : {false, true}) {
    theme::Theme theme = velmor(dark);
    const theme::VelmorUIPolychromy& p = theme.color_theme();
    const color::ScalePair& m = p.muted_scale;
    const color::ScalePair& g = p.gray_scale;
    const color::ScalePair& sc = p.variant_scale(ColorVariant::Success);
    const color::ScaleSteps& b = theme.palette.black_alpha;
    const Hsla colour = p.variant_color(ColorVariant::Success);
    const Shadows thumb{outer_shadow(2, b.step(2), 0, 1, 0), ring(m.alpha.step(5), false)};
    const Shadows bevel{ring(m.alpha.step(3), true), ring(sc.alpha.step(4), true), ring(b.step(1), true),
                        inset_shadow(2, b.step(2), 0, 1.5f, 0)};
    // High contrast drops the Success ring from the bevel and moves the black ring from step 1 to
    // step 2; the muted ring and the inset shadow stay.
    const Shadows strong_bevel{ring(m.alpha.step(3), true), ring(b.step(2), true),
                               inset_shadow(2, b.step(2), 0, 1.5f, 0)};
    struct Case {
      std::uint8_t variant;
      bool disabled, high_contrast;
      Hsla track;
      // No value means the layer sets no shadow at all, which does not compare equal to an empty
      // list.
      std::optional<Shadows> track_shadows;
      Hsla range;
      std::optional<Shadows> range_shadows;
      Hsla thumb;
      Shadows thumb_shadows;
    } cases[] = {
        {0, false, false, m.alpha.step(3), p.shadows()[0], colour, bevel, Hsla::white(), thumb},
        {0, false, true, m.alpha.step(3), p.shadows()[0], colour, strong_bevel, Hsla::white(), thumb},
        {1, false, false, m.alpha.step(3), Shadows{ring(m.alpha.step(5), true)}, colour,
         Shadows{ring(m.alpha.step(5), true)}, Hsla::white(), thumb},
        {2, false, true, m.alpha.step(4), std::nullopt, sc.solid.step(6), std::nullopt, Hsla::white(), thumb},
        {3, false, false, m.alpha.step(4), std::nullopt, sc.solid.step(6), std::nullopt, Hsla::white(), thumb},
        {1, true, false, g.solid.step(2), Shadows{ring(m.alpha.step(4), true)}, g.solid.step(5), std::nullopt,
         g.solid.step(2), Shadows{ring(g.solid.step(6), false)}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "dark " << dark << " variant " << int(c.variant) << " disabled " << c.disabled
                                      << " high contrast " << c.high_contrast);
      SliderLayers l = slider_layers(record(c.variant, c.disabled, c.high_contrast), 0.5f, theme);
      EXPECT_EQ(l.track.background, fill(c.track));
      EXPECT_EQ(l.track.box_shadow, c.track_shadows);
      EXPECT_EQ(l.range.background, fill(c.range));
      EXPECT_EQ(l.range.box_shadow, c.range_shadows);
      EXPECT_EQ(l.thumb.background, fill(c.thumb));
      EXPECT_EQ(l.thumb.box_shadow, c.thumb_shadows);
      EXPECT_EQ(l.thumb.size.width, dore::Length::pixels(18));
      // The range takes its width from the fraction, so 0.5 gives half of the track; the thumb
      // stays 18 pixels wide in every row, disabled or not.
      EXPECT_EQ(l.range.size.width, dore::Length::fraction_of(0.5f));
    }
  }
}

}  // namespace
}  // namespace velmor_ui::slider
