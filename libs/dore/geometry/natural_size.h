// The measure that a node with a natural size hands to the layout engine: the known width wins,
// else a definite available width, else the natural width; the height is the natural height,
// capped by a definite available height. A known height is not consulted.
#pragma once

#include <optional>

#include "dore/geometry/geometry.h"
#include "dore/geometry/units.h"

namespace dore {

// `Space` is the engine's available space per axis, offering `as_definite()`.
template <typename Space>
Size<float> measure_natural_size(const Size<std::optional<float>>& known, const Size<Space>& available,
                                 const Size<float>& natural) {
  float width = natural.width;
  if (known.width) {
    width = *known.width;
  } else if (auto definite = available.width.as_definite()) {
    width = *definite;
  }
  float height = natural.height;
  if (auto definite = available.height.as_definite(); definite && total_cmp(*definite, height) < 0) {
    height = *definite;
  }
  return {width, height};
}

}  // namespace dore
