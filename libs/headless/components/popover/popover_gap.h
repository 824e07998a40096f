// The gap between a popover's panel and what it is placed against: 5 pixels at the window's own
// rem size, scaled with the rem size in force. Downwards for a top corner, upwards for a bottom one.
#pragma once

#include "dore/geometry/geometry.h"
#include "dore/window/window.h"

namespace headless::popover {

inline dore::Point<dore::Pixels> popover_gap(dore::Corner corner, const dore::Window& window) {
  float gap = 5.0f * (window.rem_size() / window.base_rem_size());
  bool top = corner == dore::Corner::TopLeft || corner == dore::Corner::TopRight;
  return {dore::Pixels{0}, dore::Pixels{top ? gap : -gap}};
}

}  // namespace headless::popover
