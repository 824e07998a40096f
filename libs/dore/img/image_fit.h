// ImageFit: how an image of a given pixel size is placed in an element's bounds, after the CSS
// object-fit keywords fill, contain, cover, scale-down and none.
#pragma once

#include <cstdint>

#include "dore/geometry/geometry.h"

namespace dore {

enum class ImageFit : std::uint8_t { Fill, Contain, Cover, ScaleDown, None };

// Where the image is drawn; Cover may overflow the bounds on one axis.
Bounds<Pixels> fitted_bounds(ImageFit fit, const Bounds<Pixels>& bounds, Size<float> image_size);

}  // namespace dore
