/*
 * Lets a styled set draw the filled part of a slider before the slider itself renders. The order
 * matters: attach_renderer first, then record_fill_fraction, then slider_geometry with that
 * fraction, and append_layers to put the four styles into the record. While the record has no
 * renderer, the fraction falls back to the default value.
 */
#include "headless/components/slider/slider_layers.h"

#include <cmath>

#include "dore/stateful/listener_removal.h"
#include "headless/components/presets/control_presets.h"
#include "headless/components/xhelper/keyed_renderer.h"

namespace headless::slider {

float fill_fraction(float value, float min, float max) {
  if (!(max > min) || std::isnan(value)) return 0.0f;
  float span = max - min;
  // Two finite ends can be so far apart that the span overflows to infinity, and inf / inf is NaN.
  // The value then counts as full at max and as empty anywhere below.
  if (!std::isfinite(span)) return value >= max ? 1.0f : 0.0f;
  float f = (value - min) / span;
  return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

dore::Entity<SliderRenderer>& attach_renderer(Slider& record, dore::Window& window, dore::App& app) {
  if (!record.renderer) {
    dore::ElementId id = dore::element_id_or_default(record.inner().interactivity);
    record.renderer = keyed_renderer<SliderRenderer>(
        id, window, [&](const dore::UniqueElementId&) { return app.new_entity<SliderRenderer>(SliderRenderer{}); });
  }
  return *record.renderer;
}

float record_fill_fraction(const Slider& record, const dore::App& app) {
  // Only `stored` comes from the renderer: its `config` is still the previous one until
  // Slider::render, so range and default are the record's.
  std::optional<float> stored = record.renderer ? record.renderer->read(app).stored : std::nullopt;
  return fill_fraction(stored.value_or(record.default_value.value_or(0.0f)), record.min, record.max);
}

SliderLayers slider_geometry(bool horizontal, bool reversed, float fraction, dore::Pixels s1, dore::Pixels s2) {
  SliderLayers layers;
  layers.root = presets::slider_track({}, horizontal, s1, s2);
  layers.track = presets::fully_rounded(presets::slider_track_container({}, horizontal, s2));
  layers.range = presets::fully_rounded(presets::slider_range({}, horizontal, reversed, fraction));
  layers.thumb = presets::slider_thumb({}, s1, s2);
  return layers;
}

void append_layers(Slider& record, SliderLayers layers) {
  append_step(record.style, std::move(layers.root));
  append_step(record.track_style, std::move(layers.track));
  append_step(record.range_style, std::move(layers.range));
  append_step(record.thumb_style, std::move(layers.thumb));
}

}  // namespace headless::slider
