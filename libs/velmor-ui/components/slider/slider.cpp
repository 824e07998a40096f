#include "velmor-ui/components/slider/slider.h"

#include <vector>

#include "headless/components/presets/look_variant.h"
#include "headless/components/presets/style_values.h"

namespace velmor_ui::slider {

namespace {

using dore::Background;
using dore::BoxShadow;
using dore::StyleRefinement;
using headless::presets::inset_shadow;
using headless::presets::LookVariant;
using headless::presets::outer_shadow;
using headless::presets::ring;
using Shadows = std::vector<BoxShadow>;

}  // namespace

SliderLayers slider_layers(const headless::slider::Slider& record, float fraction, const theme::Theme& theme) {
  const SliderSettings& s = record.settings;
  const theme::VelmorUIPolychromy& p = theme.color_theme();
  const color::ScalePair& gray = p.gray_scale;
  const color::ScalePair& muted = p.muted_scale;
  const color::ScalePair& scale = p.variant_scale(s.color_variant);
  const color::ScaleSteps& black = theme.palette.black_alpha;
  SliderLayers layers = headless::slider::slider_geometry(record.horizontal, record.reversed, fraction,
                                                          theme.spacing[0], theme.spacing[1]);
  StyleRefinement& track = layers.track;
  StyleRefinement& range = layers.range;
  StyleRefinement& thumb = layers.thumb;
  if (record.disabled) {
    track.background = Background(gray.solid.step(2));
    track.box_shadow = Shadows{ring(muted.alpha.step(4), true)};
    range.background = Background(gray.solid.step(5));
    thumb.background = Background(gray.solid.step(2));
    thumb.box_shadow = Shadows{ring(gray.solid.step(6), false)};
    return layers;
  }
  // The thumb looks the same in every variant.
  thumb.background = Background(dore::Hsla::white());
  thumb.box_shadow = Shadows{outer_shadow(2, black.step(2), 0, 1, 0), ring(muted.alpha.step(5), false)};
  switch (headless::presets::drawn_look(s.variant)) {
    case LookVariant::Raised:
      track.background = Background(muted.alpha.step(3));
      track.box_shadow = p.shadows()[0];
      range.background = Background(p.variant_color(s.color_variant));
      if (s.high_contrast) {
        range.box_shadow = Shadows{ring(muted.alpha.step(3), true), ring(black.step(2), true),
                                   inset_shadow(2, black.step(2), 0, 1.5f, 0)};
      } else {
        range.box_shadow = Shadows{ring(muted.alpha.step(3), true), ring(scale.alpha.step(4), true),
                                   ring(black.step(1), true), inset_shadow(2, black.step(2), 0, 1.5f, 0)};
      }
      break;
    case LookVariant::Outlined:
      track.background = Background(muted.alpha.step(3));
      track.box_shadow = Shadows{ring(muted.alpha.step(5), true)};
      range.background = Background(p.variant_color(s.color_variant));
      range.box_shadow = Shadows{ring(muted.alpha.step(5), true)};
      break;
    case LookVariant::Tinted:
      track.background = Background(muted.alpha.step(4));
      range.background = Background(scale.solid.step(6));
      break;
  }
  return layers;
}

headless::slider::Slider render(headless::slider::Slider record, float fraction, const theme::Theme& theme) {
  headless::slider::append_layers(record, slider_layers(record, fraction, theme));
  return record;
}

dore::AnyElement Slider::render(dore::Window& window, dore::App& app) {
  headless::slider::Slider record = take_record();
  headless::slider::attach_renderer(record, window, app);
  float fraction = headless::slider::record_fill_fraction(record, app);
  return dore::into_any_element(slider::render(std::move(record), fraction, theme::Theme::global(app)));
}

}  // namespace velmor_ui::slider
