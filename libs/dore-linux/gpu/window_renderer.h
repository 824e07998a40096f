// The seam between an X11 window and the GPU: a window hands its native handles to
// `create_window_renderer` and draws every finished frame through the renderer it gets back. The
// renderer owns the window's EGL surface and sprite atlas; all GL runs on the main thread.
//
// `GpuDevice` is the process's EGL display and OpenGL 3.3 core context. The platform creates one
// and recreates it after a GPU reset (`GpuDevice::is_lost`); renderers made on a lost device are
// replaced through `WindowRenderer::recreate`.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "dore-linux/gpu/gpu_specs.h"
#include "dore/atlas/platform_atlas.h"
#include "dore/geometry/geometry.h"
#include "dore/scene/surface_texture.h"
#include "vara/error/error.h"

namespace dore {
class Scene;
}

namespace dore_linux {

// The native window a renderer draws into: an xcb connection and window with its visual.
struct X11WindowTarget {
  void* xcb_connection = nullptr;  // xcb_connection_t*
  int screen = 0;
  std::uint32_t window = 0;     // xcb_window_t
  std::uint32_t visual_id = 0;  // xcb_visualid_t of the window
  dore::Size<dore::PhysicalPixels> size;
  // The window has an alpha channel (a 32-bit visual) and is composited with what lies below.
  bool transparent = false;
};

class GpuDevice {
 public:
  virtual ~GpuDevice() = default;
  // True once the GL context reported a reset (robustness); the device must then be recreated.
  // Any thread may ask.
  virtual bool is_lost() = 0;
  // The X visual a window should be created with to be drawn by this device: a 32-bit visual
  // with alpha for a transparent window, else an opaque one. None when the device knows none.
  virtual std::optional<std::uint32_t> window_visual(bool transparent) = 0;
};

// The device for windows on this X connection.
vara::Result<std::shared_ptr<GpuDevice>> create_gpu_device(void* xcb_connection, int screen);

class WindowRenderer {
 public:
  virtual ~WindowRenderer() = default;
  // Draws the scene into the window and presents it. Does nothing while draws are skipped.
  virtual vara::Result<void> draw(const dore::Scene& scene) = 0;
  // Called when the window's device-pixel size changed.
  virtual vara::Result<void> resize(dore::Size<dore::PhysicalPixels> size) = 0;
  // Moves the renderer onto a new device after a reset; its atlas is emptied. Stops the program
  // when five attempts fail. Afterwards draws are skipped until `resume_drawing`.
  virtual vara::Result<void> recreate(std::shared_ptr<GpuDevice> device) = 0;
  // The atlas the window's sprites are drawn from.
  virtual std::shared_ptr<dore::PlatformAtlas> sprite_atlas() = 0;
  // Textures in the renderer's device for one video's pictures.
  virtual vara::Result<std::unique_ptr<dore::PlatformSurfaceTexture>> create_surface_texture(
      dore::Size<std::int32_t> /*size*/) {
    return vara::fail("this renderer cannot draw video surfaces");
  }
  virtual bool is_subpixel_rendering_supported() const = 0;
  // Whether draws are skipped (after `recreate`), and ending that before a forced frame.
  virtual bool skips_draws() const = 0;
  virtual void resume_drawing() = 0;
  // Whether the GPU has not yet finished the frame last presented.
  virtual bool is_present_pending() const { return false; }
  // What the window reports about its GPU; none (logged) while the renderer has no device.
  virtual std::optional<GpuSpecs> gpu_specs() const = 0;
};

vara::Result<std::unique_ptr<WindowRenderer>> create_window_renderer(std::shared_ptr<GpuDevice> device,
                                                                     const X11WindowTarget& target);

}  // namespace dore_linux
