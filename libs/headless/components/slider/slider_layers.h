// What the two styled sliders share: the renderer they read the value from and the geometry of
// the four layers (root, track, range, thumb), to which each set adds its colours.
#pragma once

#include "dore/app/app.h"
#include "dore/style/style.h"
#include "dore/window/window.h"
#include "headless/components/slider/slider.h"

namespace headless::slider {

// The value's place between min and max, 0 to 1: 0 when max is not above min, and a value
// outside the range is held at its nearer end.
float fill_fraction(float value, float min, float max);

// The record's renderer, found (or made) under the record's element id and put into the record,
// so the styled set reads the value the unstyled slider will draw.
dore::Entity<SliderRenderer>& attach_renderer(Slider& record, dore::Window& window, dore::App& app);
// The fill fraction the record draws with: its renderer's stored value, else its default.
float record_fill_fraction(const Slider& record, const dore::App& app);

struct SliderLayers {
  dore::StyleRefinement root, track, range, thumb;
};
// Root 12, track 8 thick, thumb 18 across at scaling 1 (from spacing steps 1 and 2); the range
// runs from the start (the end when reversed) to the fraction; track, range and thumb are fully
// round.
SliderLayers slider_geometry(bool horizontal, bool reversed, float fraction, dore::Pixels s1, dore::Pixels s2);

// Appends one step to each of the record's four lists.
void append_layers(Slider& record, SliderLayers layers);

}  // namespace headless::slider
