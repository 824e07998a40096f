// What every layout step reads: the faces, the text size in pixels, the colour in force and the
// text system's shaping for text the faces cannot show (none: such text is an error).
// Lengths come out in pixels: font units times the scale of the style they are set in.
#pragma once

#include "dore/color/color.h"
#include "xtypst/font/font_set.h"
#include "xtypst/layout/style.h"
#include "xtypst/layout/text_fallback.h"

namespace xtypst {

struct LayoutContext {
  const FontSet& fonts;
  float size = 16;  // pixels per em in display and text style
  dore::Rgba color{0, 0, 0, 1};
  // The text colour's alpha, which colours set inside the formula keep.
  float alpha = 1;
  const TextFallback* fallback = nullptr;

  const Face& math() const { return fonts.math(); }
  const MathConstants& constants() const { return fonts.math().constants(); }

  // Pixels per em in the style.
  float style_size(Style style) const {
    switch (style.level) {
      case Level::Script: return size * constants().script_percent_scale_down / 100;
      case Level::ScriptScript: return size * constants().script_script_percent_scale_down / 100;
      default: return size;
    }
  }
  // Pixels per font unit of the math face in the style.
  float scale(Style style) const { return style_size(style) / math().units_per_em(); }
  // A MATH constant (or any length in font units) in pixels in the style.
  float length(Style style, float font_units) const { return font_units * scale(style); }

  LayoutContext with_color(dore::Rgba new_color) const {
    LayoutContext copy = *this;
    copy.color = new_color;
    copy.color.a = new_color.a * alpha;
    return copy;
  }
};

}  // namespace xtypst
