/*
 * Maps the theme's palette to the fills and shadows of every slider look at once. Settings decide
 * only which colour scale is used; choosing between raised, outlined, tinted and disabled is left
 * to the shared slider.
 */
#include "brennet/components/slider/slider.h"

#include "headless/components/presets/style_values.h"

namespace brennet::slider {

headless::slider::SliderLook BrennetSlider::look(const headless::slider::SliderSettings& s, const theme::Theme& theme) {
  using namespace headless::presets;  // the shadow builders
  using headless::slider::Shadows;
  const theme::BrennetPalette& palette = theme.palette;
  const color::ScaleSteps& gray = palette.gray_scale().steps;
  // The alpha grays let what lies behind show through the track and rings. The solid grays serve
  // only the disabled thumb, which has to cover the track.
  const color::ScaleSteps& gray_a = palette.gray_scale().alpha_steps;
  // A named accent wins; without one, None is passed and the colour variant decides the scale.
  const theme::PaletteScale& scale = palette.variant_scale(s.color.value_or(theme::AccentColor::None), s.color_variant);
  const color::ScaleSteps& black = palette.black_alpha;
  const dore::Hsla white = dore::Hsla::white();
  // Each layer is a fill and then its shadows, and nullopt leaves that part unset. The high
  // contrast bevel stands in for the raised range's shadows: the rings of scale alpha 4 and black
  // 1 give way to a single black ring of step 2.
  return {
      .raised = {.track = {gray_a.step(3), palette.shadows()[0]},
                 .range = {scale.track, Shadows{ring(gray_a.step(3), true), ring(scale.alpha_steps.step(4), true),
                                                ring(black.step(1), true), inset_shadow(2, black.step(2), 0, 1.5f, 0)}},
                 .thumb = {white, Shadows{ring(black.step(3), false), outer_shadow(3, black.step(1), 0, 1, 0),
                                          outer_shadow(4, black.step(1), 0, 2, -1)}}},
      .outlined = {.track = {gray_a.step(3), Shadows{ring(gray_a.step(5), true)}},
                   .range = {scale.track, Shadows{ring(gray_a.step(5), true)}},
                   .thumb = {white, Shadows{ring(black.step(4), false)}}},
      .tinted = {.track = {gray_a.step(4), std::nullopt},
                 .range = {scale.steps.step(6), std::nullopt},
                 .thumb = {white, Shadows{ring(black.step(3), false), ring(gray_a.step(2), false),
                                          ring(scale.alpha_steps.step(2), false),
                                          outer_shadow(2, gray_a.step(4), 0, 1, 0),
                                          outer_shadow(3, gray_a.step(3), 0, 1, -0.5f)}}},
      // No range colour at all, and a track of its ring only.
      .disabled = {.track = {std::nullopt, Shadows{ring(gray_a.step(4), true)}},
                   .range = {},
                   .thumb = {gray.step(1), Shadows{ring(gray.step(6), false)}}},
      .high_contrast_bevel = {ring(gray_a.step(3), true), ring(black.step(2), true),
                              inset_shadow(2, black.step(2), 0, 1.5f, 0)},
  };
}

}  // namespace brennet::slider
