// Small values the styled sets write into refinements again and again: box shadows in the
// (blur, colour, offset x, offset y, spread) order their tables use, the same length on all four
// corners or edges, and the transparent fill (white at alpha 0).
#pragma once

#include "dore/geometry/geometry.h"
#include "dore/geometry/length.h"
#include "dore/style/background.h"

namespace headless::presets {

inline constexpr dore::Hsla kTransparent{0, 0, 1, 0};

inline dore::BoxShadow shadow(float blur, dore::Hsla color, float x, float y, float spread, bool inset) {
  return dore::BoxShadow{dore::px(blur), color, inset, {dore::px(x), dore::px(y)}, dore::px(spread)};
}
inline dore::BoxShadow inset_shadow(float blur, dore::Hsla color, float x, float y, float spread) {
  return shadow(blur, color, x, y, spread, true);
}
inline dore::BoxShadow outer_shadow(float blur, dore::Hsla color, float x, float y, float spread) {
  return shadow(blur, color, x, y, spread, false);
}
// A one-pixel ring: no blur, no offset, spread 1.
inline dore::BoxShadow ring(dore::Hsla color, bool inset) { return shadow(0, color, 0, 0, 1, inset); }

inline dore::CornersRefinement<dore::FixedLength> all_corners(dore::Pixels radius) {
  dore::FixedLength r = dore::FixedLength::pixels(radius.value);
  return {r, r, r, r};
}
template <typename L>
dore::EdgesRefinement<L> all_edges(L length) {
  return {length, length, length, length};
}

}  // namespace headless::presets
