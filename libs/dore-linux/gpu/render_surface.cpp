/*
 * Lets a renderer draw to an X window or an offscreen texture through one interface. A frame goes
 * through bind, the drawing and present; keeps_last_frame then tells whether the next frame may
 * draw only changes. That answer rests partly on presented_, which present sets and which resize,
 * recreate or a failed swap clears. read_pixels serves both kinds through framebuffer().
 */
#include "dore-linux/gpu/render_surface.h"

#include <cstring>

#include "dore-linux/gpu/egl_device.h"
#include "dore-linux/gpu/gl_check.h"
#include "dore-linux/gpu/render_targets.h"

namespace dore_linux {

// The surface's context must already be current. Afterwards its framebuffer stays bound for
// reading.
vara::Result<RgbaImage> RenderSurface::read_pixels(dore::Size<std::int32_t> size) const {
  auto target = framebuffer();
  if (!target) return vara::fail("missing render target view");
  RgbaImage image{size.width, size.height, {}};
  std::size_t row = static_cast<std::size_t>(size.width) * 4;
  std::vector<std::uint8_t> bottom_up(row * static_cast<std::size_t>(size.height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, *target);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  TRY(gl_check("Reading the frame back"));
  image.pixels.resize(bottom_up.size());
  for (std::int32_t y = 0; y < size.height; ++y) {
    // GL's first row is the bottom one: at height 3, output row 0 comes from row 2.
    std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * row,
                bottom_up.data() + static_cast<std::size_t>(size.height - 1 - y) * row, row);
  }
  return image;
}

namespace {

class WindowSurface final : public RenderSurface {
 public:
  explicit WindowSurface(const X11WindowTarget& target) : target_(target) {}
  ~WindowSurface() override { destroy(); }

  vara::Result<void> create(EglDevice& device) {
    display_ = device.display();
    // The config has to fit the visual the X window was created with.
    EGLConfig config = TRY(device.window_config(target_.visual_id, target_.transparent));
    xcb_window_ = target_.window;
    surface_ = eglCreatePlatformWindowSurfaceEXT(display_, config, &xcb_window_, nullptr);
    if (surface_ == EGL_NO_SURFACE)
      return vara::fail("Creating the window's EGL surface: EGL error 0x{:04X}", eglGetError());
    // surface_ is already set, so the destructor releases it if this fails. It comes before the
    // swap interval, which applies to the current surface.
    TRY(device.make_current(surface_));
    // Frames are paced by the vsync thread, not by the swap.
    eglSwapInterval(display_, 0);
    // A back buffer kept across swaps lets a frame draw only what changed. Where swaps do not
    // keep it, the buffer's age tells whether it holds the last frame.
    EGLint types = 0;
    // The chain stops at the first no: preserving may be requested only on a config that has the
    // preserved bit.
    preserved_ = eglGetConfigAttrib(display_, config, EGL_SURFACE_TYPE, &types) &&
                 (types & EGL_SWAP_BEHAVIOR_PRESERVED_BIT) &&
                 eglSurfaceAttrib(display_, surface_, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED);
    buffer_age_ = epoxy_has_egl_extension(display_, "EGL_EXT_buffer_age");
    presented_ = false;
    return {};
  }

  vara::Result<void> bind(EglDevice& device) override {
    if (surface_ == EGL_NO_SURFACE) return vara::fail("missing render target view");
    // Both are compared, since the same context may have been made current with another surface.
    if (eglGetCurrentSurface(EGL_DRAW) != surface_ || eglGetCurrentContext() != device.context()) {
      TRY(device.make_current(surface_));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A context first made current without a surface keeps drawing to the front buffer.
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    return {};
  }
  std::optional<GLuint> framebuffer() const override {
    if (surface_ == EGL_NO_SURFACE) return std::nullopt;
    // 0 is a real answer, the default framebuffer, so a missing surface has to be nullopt instead.
    return 0;
  }
  vara::Result<void> resize(dore::Size<std::int32_t>) override {
    // Nothing is reallocated here; the next frame just has to be drawn in full.
    presented_ = false;
    return {};
  }
  vara::Result<void> present(EglDevice& device) override {
    if (!eglSwapBuffers(display_, surface_)) {
      // Read at once, since a further EGL call would replace the code.
      EGLint code = eglGetError();
      device.note_egl_failure(code);
      presented_ = false;
      return vara::fail("EGL error 0x{:04X}", code);
    }
    presented_ = true;
    return {};
  }
  bool keeps_last_frame() override {
    if (!presented_ || surface_ == EGL_NO_SURFACE) return false;
    if (preserved_) return true;
    // Age 1 means the last swapped frame, 2 the one before it, 0 undefined content. The query
    // succeeds only while this surface is current, so ask after bind; a failed query counts as not
    // kept.
    EGLint age = 0;
    return buffer_age_ && eglQuerySurface(display_, surface_, EGL_BUFFER_AGE_EXT, &age) && age == 1;
  }
  vara::Result<void> recreate(EglDevice& device) override {
    // The old surface goes first: display_ still names its display, and a window can have only one
    // EGL surface at a time.
    destroy();
    return create(device);
  }
  bool transparent() const override { return target_.transparent; }

 private:
  void destroy() {
    if (surface_ == EGL_NO_SURFACE) return;
    // EGL puts off destroying a surface that is still current, so it is detached first. The
    // context is passed back in to stay current without a surface.
    if (eglGetCurrentSurface(EGL_DRAW) == surface_) {
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, eglGetCurrentContext());
    }
    eglDestroySurface(display_, surface_);
    surface_ = EGL_NO_SURFACE;
  }

  X11WindowTarget target_;
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLSurface surface_ = EGL_NO_SURFACE;
  std::uint32_t xcb_window_ = 0;  // EGL takes the window by address
  bool preserved_ = false;
  bool buffer_age_ = false;
  // A frame was presented since the surface was made or resized.
  bool presented_ = false;
};

class OffscreenSurface final : public RenderSurface {
 public:
  OffscreenSurface(dore::Size<std::int32_t> size, bool transparent) : size_(size), transparent_(transparent) {}

  vara::Result<void> create() {
    // Needs the device's context current. Both members are cleared first, so after a failure
    // framebuffer_ is empty and bind reports it.
    framebuffer_.reset();
    color_.reset();
    color_ = TRY(create_texture_2d(size_, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, "Creating the offscreen target"));
    framebuffer_ = TRY(framebuffer_for(color_.get(), "Creating the offscreen target"));
    return {};
  }

  vara::Result<void> bind(EglDevice& device) override {
    TRY(device.ensure_current());
    if (!framebuffer_) return vara::fail("missing render target view");
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    return {};
  }
  std::optional<GLuint> framebuffer() const override {
    if (!framebuffer_) return std::nullopt;
    return framebuffer_.get();
  }
  vara::Result<void> resize(dore::Size<std::int32_t> size) override {
    size_ = size;
    presented_ = false;
    return create();
  }
  vara::Result<void> present(EglDevice&) override {
    // There are no buffers to swap; the flush sends the queued commands on their way.
    glFlush();
    presented_ = true;
    return {};
  }
  bool keeps_last_frame() override { return presented_ && framebuffer_; }
  vara::Result<void> recreate(EglDevice& device) override {
    // Released before the new device's context is made current, where the same numbers could name
    // other objects.
    framebuffer_.reset();
    color_.reset();
    presented_ = false;
    TRY(device.ensure_current());
    return create();
  }
  bool transparent() const override { return transparent_; }

 private:
  dore::Size<std::int32_t> size_;
  bool transparent_;
  GlTexture color_;
  GlFramebuffer framebuffer_;
  bool presented_ = false;
};

}  // namespace

vara::Result<std::unique_ptr<RenderSurface>> create_window_surface(EglDevice& device, const X11WindowTarget& target) {
  auto surface = std::make_unique<WindowSurface>(target);
  TRY(surface->create(device));
  return std::unique_ptr<RenderSurface>(std::move(surface));
}

vara::Result<std::unique_ptr<RenderSurface>> create_offscreen_surface(EglDevice& device, dore::Size<std::int32_t> size,
                                                                      bool transparent) {
  // OffscreenSurface::create makes GL objects but does not make a context current itself.
  TRY(device.ensure_current());
  auto surface = std::make_unique<OffscreenSurface>(size, transparent);
  TRY(surface->create());
  return std::unique_ptr<RenderSurface>(std::move(surface));
}

}  // namespace dore_linux
