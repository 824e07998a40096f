// EglDevice: the process's GPU device: an EGL display (on the X connection, or surfaceless for
// drawing offscreen) with one OpenGL 3.3 core context that every renderer of the display shares,
// the compiled shader programs and what the renderers ask of the GPU.
//
// The context is robust where the driver offers it: a GPU reset is then noticed by the thread
// that draws (`check_reset`, after every frame) and reported through `is_lost`, which any thread
// may call. All GL work happens on one thread, the one that created the device.
#pragma once

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "dore-linux/gpu/gl_objects.h"
#include "dore-linux/gpu/gpu_specs.h"
#include "dore-linux/gpu/shader_programs.h"
#include "dore-linux/gpu/window_renderer.h"
#include "vara/error/error.h"

namespace dore_linux {

struct GpuLimits {
  std::int32_t max_texture_size = 0;
  std::int64_t max_texture_buffer_texels = 0;
};

class EglDevice final : public GpuDevice {
 public:
  // The display of an X connection (xcb_connection_t*) and screen.
  static vara::Result<std::shared_ptr<EglDevice>> on_xcb(void* xcb_connection, int screen);
  // A display with no window system, for drawing into images.
  static vara::Result<std::shared_ptr<EglDevice>> surfaceless();
  ~EglDevice() override;

  EglDevice(const EglDevice&) = delete;
  EglDevice& operator=(const EglDevice&) = delete;

  bool is_lost() override;
  std::optional<std::uint32_t> window_visual(bool transparent) override;

  // Asks the context whether the GPU was reset; once it was, `is_lost` answers true.
  bool check_reset();

  EGLDisplay display() const { return display_; }
  EGLContext context() const { return context_; }
  bool is_robust() const { return robust_; }
  // Records an EGL failure code; a lost context makes the device lost.
  void note_egl_failure(EGLint code);
  // Makes the context current on the calling thread with `surface` (or none).
  vara::Result<void> make_current(EGLSurface surface);
  // Makes the context current unless it already is, keeping the current surface.
  vara::Result<void> ensure_current();
  // The framebuffer configuration for windows of this X visual.
  vara::Result<EGLConfig> window_config(std::uint32_t visual_id, bool transparent);

  const ShaderPrograms& programs() const { return programs_; }
  // The empty vertex array every draw binds (the programs read no vertex attributes).
  GLuint vertex_array() const { return vertex_array_.get(); }
  const GpuLimits& limits() const { return limits_; }
  const GpuSpecs& specs() const { return specs_; }

 private:
  EglDevice() = default;
  static vara::Result<std::shared_ptr<EglDevice>> create(EGLenum platform, void* native_display,
                                                         const EGLAttrib* attributes);
  vara::Result<void> create_context();
  void read_specs();

  // The X connection and screen of a device on X (no ownership), for the visuals' depths.
  void* xcb_connection_ = nullptr;
  int screen_ = 0;
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  bool robust_ = false;
  std::atomic<bool> lost_{false};
  ShaderPrograms programs_;
  GlVertexArray vertex_array_;
  GpuLimits limits_;
  GpuSpecs specs_;
};

}  // namespace dore_linux
