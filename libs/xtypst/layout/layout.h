// The math layout: a math list set in a style at a text size and colour, as one box whose items
// form the frame (document/). It follows TeX's rules for math lists (atom classes, the spacing
// table, binary operations turned ordinary) with the OpenType MATH rules of Latin Modern Math for
// the constructs (scripts, limits, fractions, radicals, accents, delimiters, matrices).
//
// A character no face has is an error, except in text when a fallback is given. Layout recurses no deeper than the
// parser's nesting limit.
#pragma once

#include "vara/error/error.h"
#include "xtypst/layout/box.h"
#include "xtypst/parse/math_list.h"

namespace xtypst {

struct LayoutOptions {
  float size = 16;  // pixels per em
  dore::Rgba color{0, 0, 0, 1};
  Level level = Level::Text;
  const TextFallback* fallback = nullptr;  // for text the faces cannot show
};

vara::Result<MathBox> layout_math(const MathList& list, const FontSet& fonts, const LayoutOptions& options);

}  // namespace xtypst
