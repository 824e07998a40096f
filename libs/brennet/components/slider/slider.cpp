#include "brennet/components/slider/slider.h"

#include <vector>

#include "headless/components/presets/look_variant.h"
#include "headless/components/presets/style_values.h"

namespace brennet::slider {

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
  const theme::BrennetPalette& palette = theme.palette;
  const theme::PaletteScale& gray = palette.gray_scale();
  const theme::PaletteScale& scale = palette.variant_scale(s.color.value_or(theme::AccentColor::None), s.color_variant);
  const color::ScaleSteps& black = palette.black_alpha;
  SliderLayers layers = headless::slider::slider_geometry(record.horizontal, record.reversed, fraction,
                                                          theme.spacing[0], theme.spacing[1]);
  StyleRefinement& track = layers.track;
  StyleRefinement& range = layers.range;
  StyleRefinement& thumb = layers.thumb;
  if (record.disabled) {
    track.box_shadow = Shadows{ring(gray.alpha_steps.step(4), true)};
    thumb.background = Background(gray.steps.step(1));
    thumb.box_shadow = Shadows{ring(gray.steps.step(6), false)};
    return layers;
  }
  switch (headless::presets::drawn_look(s.variant)) {
    case LookVariant::Raised:
      track.background = Background(gray.alpha_steps.step(3));
      track.box_shadow = palette.shadows()[0];
      range.background = Background(scale.track);
      if (s.high_contrast) {
        range.box_shadow = Shadows{ring(gray.alpha_steps.step(3), true), ring(black.step(2), true),
                                   inset_shadow(2, black.step(2), 0, 1.5f, 0)};
      } else {
        range.box_shadow = Shadows{ring(gray.alpha_steps.step(3), true), ring(scale.alpha_steps.step(4), true),
                                   ring(black.step(1), true), inset_shadow(2, black.step(2), 0, 1.5f, 0)};
      }
      thumb.background = Background(dore::Hsla::white());
      thumb.box_shadow = Shadows{ring(black.step(3), false), outer_shadow(3, black.step(1), 0, 1, 0),
                                 outer_shadow(4, black.step(1), 0, 2, -1)};
      break;
    case LookVariant::Outlined:
      track.background = Background(gray.alpha_steps.step(3));
      track.box_shadow = Shadows{ring(gray.alpha_steps.step(5), true)};
      range.background = Background(scale.track);
      range.box_shadow = Shadows{ring(gray.alpha_steps.step(5), true)};
      thumb.background = Background(dore::Hsla::white());
      thumb.box_shadow = Shadows{ring(black.step(4), false)};
      break;
    case LookVariant::Tinted:
      track.background = Background(gray.alpha_steps.step(4));
      range.background = Background(scale.steps.step(6));
      thumb.background = Background(dore::Hsla::white());
      thumb.box_shadow = Shadows{ring(black.step(3), false), ring(gray.alpha_steps.step(2), false),
                                 ring(scale.alpha_steps.step(2), false), outer_shadow(2, gray.alpha_steps.step(4), 0, 1, 0),
                                 outer_shadow(3, gray.alpha_steps.step(3), 0, 1, -0.5f)};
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

}  // namespace brennet::slider
