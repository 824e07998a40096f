// Offscreen rendering: the window renderer drawing into a colour texture instead of a window,
// with the frame read back as an image. Tests and benchmarks draw real scenes through it; it
// needs no window system (EGL's surfaceless platform).
#pragma once

#include <memory>

#include "dore-linux/gpu/render_surface.h"
#include "dore-linux/gpu/window_renderer.h"

namespace dore_linux {

class OffscreenRenderer : public WindowRenderer {
 public:
  // The last drawn frame.
  virtual vara::Result<RgbaImage> read_pixels() = 0;
};

// A device on the surfaceless platform.
vara::Result<std::shared_ptr<GpuDevice>> create_offscreen_gpu_device();

vara::Result<std::unique_ptr<OffscreenRenderer>> create_offscreen_renderer(std::shared_ptr<GpuDevice> device,
                                                                           dore::Size<dore::PhysicalPixels> size,
                                                                           bool transparent);

}  // namespace dore_linux
