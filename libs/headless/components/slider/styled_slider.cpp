/*
 * Builds the slider's layers from its geometry, then lays one table of part looks over them,
 * picked from the disabled flag and the drawn variant.
 */
#include "headless/components/slider/styled_slider.h"

#include "headless/components/presets/look_variant.h"

namespace headless::slider {

namespace {

// Sets only what the look gives; an unset field leaves what the geometry put in the layer.
void paint(dore::StyleRefinement& layer, const PartLook& look) {
  if (look.background) layer.background = dore::Background(*look.background);
  if (look.shadows) layer.box_shadow = *look.shadows;
}

const PartsLook& parts_of(const Slider& record, const SliderLook& look) {
  if (record.disabled) return look.disabled;
  switch (presets::drawn_look(record.settings.variant)) {
    case presets::LookVariant::Raised: return look.raised;
    case presets::LookVariant::Outlined: return look.outlined;
    case presets::LookVariant::Tinted: break;
  }
  return look.tinted;
}

}  // namespace

SliderLayers styled_layers(const Slider& record, float fraction, const theme::Theme& theme, const SliderLook& look) {
  SliderLayers layers =
      slider_geometry(record.horizontal, record.reversed, fraction, theme.spacing[0], theme.spacing[1]);
  const PartsLook& parts = parts_of(record, look);
  paint(layers.track, parts.track);
  paint(layers.range, parts.range);
  paint(layers.thumb, parts.thumb);
  // Disabled is tested again because the variant stays Raised on a disabled slider, which would
  // otherwise get the bevel over its disabled look.
  bool raised = !record.disabled && presets::drawn_look(record.settings.variant) == presets::LookVariant::Raised;
  if (raised && record.settings.high_contrast) layers.range.box_shadow = look.high_contrast_bevel;
  return layers;
}

}  // namespace headless::slider
