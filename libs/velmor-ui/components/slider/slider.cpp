/*
 * Builds the slider's colour and shadow tables for the raised, outlined, tinted and disabled
 * looks, plus the bevel used for high contrast. Everything comes from the Theme and the slider's
 * colour role; no other setting is read, so sliders that differ in size, say, get the same result.
 */
#include "velmor-ui/components/slider/slider.h"

#include "headless/components/presets/style_values.h"

namespace velmor_ui::slider {

headless::slider::SliderLook VelmorUISlider::look(const headless::slider::SliderSettings& s,
                                                  const theme::Theme& theme) {
  using namespace headless::presets;  // the shadow builders
  using headless::slider::Shadows;
  const theme::VelmorUIPolychromy& p = theme.color_theme();
  const color::ScaleSteps& gray = p.gray_scale.solid;
  const color::ScaleSteps& muted_a = p.muted_scale.alpha;
  const color::ScalePair& scale = p.variant_scale(s.color_variant);
  const color::ScaleSteps& black = theme.palette.black_alpha;
  // The full role colour fills the range in the raised and outlined looks; tinted uses the paler
  // step 6 of the role's scale instead.
  const dore::Hsla colour = p.variant_color(s.color_variant);
  // The thumb looks the same in every variant.
  const headless::slider::PartLook thumb{
      dore::Hsla::white(), Shadows{outer_shadow(2, black.step(2), 0, 1, 0), ring(muted_a.step(5), false)}};
  // Designated initialisers must follow the order in which the struct declares its fields, so
  // entries cannot be reordered freely. The disabled entry ignores the colour role and replaces
  // the shared thumb with a gray one.
  return {
      .raised = {.track = {muted_a.step(3), p.shadows()[0]},
                 .range = {colour, Shadows{ring(muted_a.step(3), true), ring(scale.alpha.step(4), true),
                                           ring(black.step(1), true), inset_shadow(2, black.step(2), 0, 1.5f, 0)}},
                 .thumb = thumb},
      .outlined = {.track = {muted_a.step(3), Shadows{ring(muted_a.step(5), true)}},
                   .range = {colour, Shadows{ring(muted_a.step(5), true)}},
                   .thumb = thumb},
      .tinted = {.track = {muted_a.step(4), std::nullopt},
                 .range = {scale.solid.step(6), std::nullopt},
                 .thumb = thumb},
      .disabled = {.track = {gray.step(2), Shadows{ring(muted_a.step(4), true)}},
                   .range = {gray.step(5), std::nullopt},
                   .thumb = {gray.step(2), Shadows{ring(gray.step(6), false)}}},
      .high_contrast_bevel = {ring(muted_a.step(3), true), ring(black.step(2), true),
                              inset_shadow(2, black.step(2), 0, 1.5f, 0)},
  };
}

}  // namespace velmor_ui::slider
