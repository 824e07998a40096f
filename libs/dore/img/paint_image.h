// paint_image: draws one frame of a decoded image as a polychrome sprite in the window's next
// frame, under the window's scale factor, content mask, element opacity and transformation. The
// frame's pixels are uploaded to the window's sprite atlas once per (image, frame).
#pragma once

#include <cstddef>

#include "dore/geometry/geometry.h"
#include "dore/image/render_image.h"
#include "vara/error/error.h"

namespace dore {

class Window;

vara::Result<void> paint_image(Window& window, const Bounds<Pixels>& bounds, const Corners<Pixels>& corner_radii,
                               float corner_superellipse, const RenderImage& image, std::size_t frame_index,
                               bool grayscale);

}  // namespace dore
