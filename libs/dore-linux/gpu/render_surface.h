// RenderSurface: where a renderer's frames end up: an X window's EGL surface, presented by
// swapping buffers, or an offscreen colour texture that can be read back as an image.
#pragma once

#include <epoxy/egl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "dore-linux/gpu/gl_objects.h"
#include "dore-linux/gpu/window_renderer.h"
#include "dore/geometry/geometry.h"
#include "vara/error/error.h"

namespace dore_linux {

class EglDevice;

// Pixels read back from a surface: R, G, B, A bytes, rows top to bottom.
struct RgbaImage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> pixels;
};

class RenderSurface {
 public:
  virtual ~RenderSurface() = default;

  // Makes the device's context current with this surface and binds its framebuffer for drawing.
  virtual vara::Result<void> bind(EglDevice& device) = 0;
  // The framebuffer frames are drawn into (0: the window's back buffer); none when it is missing.
  virtual std::optional<GLuint> framebuffer() const = 0;
  virtual vara::Result<void> resize(dore::Size<std::int32_t> size) = 0;
  virtual vara::Result<void> present(EglDevice& device) = 0;
  // Whether the framebuffer still holds the frame presented last, so that the next frame may
  // draw only what changed: an offscreen texture always does; a window's back buffer does when
  // its swaps preserve it, or when the driver reports its age (EGL_EXT_buffer_age) as 1.
  virtual bool keeps_last_frame() = 0;
  // Drops what belongs to the old device (whose context is current, when it still can be) and
  // makes it anew on `device`.
  virtual vara::Result<void> recreate(EglDevice& device) = 0;
  virtual bool transparent() const = 0;
  // The last drawn frame, read back.
  vara::Result<RgbaImage> read_pixels(dore::Size<std::int32_t> size) const;
};

vara::Result<std::unique_ptr<RenderSurface>> create_window_surface(EglDevice& device, const X11WindowTarget& target);
vara::Result<std::unique_ptr<RenderSurface>> create_offscreen_surface(EglDevice& device, dore::Size<std::int32_t> size,
                                                                      bool transparent);

}  // namespace dore_linux
