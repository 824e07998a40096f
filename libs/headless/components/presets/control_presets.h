// The style presets the two styled sets (and the UI kit) give their simple controls, so that both
// sets share one geometry: the base and text size of a button, the parts of a slider, the row and
// indicator box of a select item, the tooltip box, fully rounded corners and the fill of a text
// area. Each takes a refinement and sets a fixed set of fields; the others keep their values.
//
// Size steps index tables the caller passes (theme spacing, text sizes): a table too short for
// the step is an error, never a read past its end.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "dore/element/any_element.h"
#include "dore/geometry/units.h"
#include "dore/style/style.h"
#include "vara/error/error.h"

namespace headless::presets {

using Table = std::span<const dore::Pixels>;

// Display flex, a row, items and content centred.
dore::StyleRefinement button_base(dore::StyleRefinement style);
// True when `flag` is set; else when the button has exactly one child and it is an E.
template <typename E>
bool button_single_child(bool flag, std::vector<dore::AnyElement>& children) {
  return flag || (children.size() == 1 && children[0].downcast<E>() != nullptr);
}
// Font size: entry 0, 1 or 2 of `sizes` for steps 0 to 2, entry 4 (not 3) for step 3.
vara::Result<dore::StyleRefinement> button_text_size(dore::StyleRefinement style, std::uint8_t step, Table sizes);
// Font size: entry `step` of `sizes`; line height: entry `step` + 1 of `line_heights`.
vara::Result<dore::StyleRefinement> text_size_and_line_height(dore::StyleRefinement style, std::uint8_t step,
                                                              Table sizes, Table line_heights);

// The track: along its axis 100 percent, across a + b; shrinks never.
dore::StyleRefinement slider_track(dore::StyleRefinement style, bool horizontal, dore::Pixels a, dore::Pixels b);
// A circle a + b + 6 px across.
dore::StyleRefinement slider_thumb(dore::StyleRefinement style, dore::Pixels a, dore::Pixels b);
// The filled part: absolute, across the whole track, from the value's start side to the fraction.
dore::StyleRefinement slider_range(dore::StyleRefinement style, bool horizontal, bool reversed, float percentage);
// Relative; along its axis 100 percent, across exactly `thickness`.
dore::StyleRefinement slider_track_container(dore::StyleRefinement style, bool horizontal, dore::Pixels thickness);

// A select item's row: flex row, items centred, content at the start; height spacing 4, 5 or 6
// and right padding spacing 3, 4 or 5 for size 0, 1 or 2.
vara::Result<dore::StyleRefinement> select_item_row(dore::StyleRefinement style, std::uint8_t size, Table spacing);
// A square box of spacing 3 (variant 0) or spacing 4 (any other variant), content centred.
vara::Result<dore::StyleRefinement> select_item_indicator_box(dore::StyleRefinement style, std::uint8_t variant,
                                                              Table spacing);

// The UI kit's tooltip: white, a flex row, paddings 0.125 rem and 0.5 rem, text 0.875 rem.
dore::StyleRefinement tooltip_box(dore::StyleRefinement style);
// The box inside it: margins of 0.75 rem.
dore::StyleRefinement tooltip_inner_box(dore::StyleRefinement style);

// All four corner radii 9999 px.
dore::StyleRefinement fully_rounded(dore::StyleRefinement style);

// Full size, relative; paddings by variant: 2 → s0 × 1.5 and s1; 3 → s1 and s2; else s0 and
// s0 × 1.5 (vertical, horizontal).
dore::StyleRefinement text_area_fill(dore::StyleRefinement style, std::uint8_t variant, dore::Pixels s0,
                                     dore::Pixels s1, dore::Pixels s2);

}  // namespace headless::presets
