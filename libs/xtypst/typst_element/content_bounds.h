// The bounds of what a page draws: its frame's box grown by its content. A text run reaches from
// one font size above its baseline to the baseline and across its advances; a line covers its two
// ends; a rectangle its corners; another shape counts by its position. Groups count at their
// place; the minimum is never above or left of the page's own corner.
#pragma once

#include "dore/geometry/geometry.h"
#include "xtypst/frame/frame.h"

namespace xtypst {

struct ContentBounds {
  dore::Size<dore::Pixels> size;
  dore::Point<dore::Pixels> offset;  // the top-left corner from the page origin: zero or negative
};

ContentBounds content_bounds(const Frame& page);

}  // namespace xtypst
