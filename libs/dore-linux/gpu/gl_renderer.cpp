/*
 * Builds, resizes, recovers and tears down the GPU state behind a renderer, and holds the
 * factories that pair a device with a window or offscreen surface. A factory narrows the device to
 * EGL, makes the surface and hands both to GlRenderer::create, which binds the surface before
 * making any GL object, since those belong to the context that is current. After a device loss,
 * recreate drops the old objects and rebuilds targets, globals and pipelines on the new device,
 * keeping the surface object and the atlas. Teardown follows the same rule: the owning context is
 * made current first, or the names are merely forgotten.
 */
#include "dore-linux/gpu/gl_renderer.h"

#include "dore-linux/gpu/gl_surface_texture.h"

#include <chrono>
#include <thread>

#include "dore-linux/gpu/gl_check.h"
#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace dore_linux {

namespace {

constexpr std::string_view kTarget = "dore_linux::renderer";
// The first attempt runs at once and the other four wait 110, 120, 130 and 140 ms, so recreate
// sleeps for half a second in total before it gives up.
constexpr int kRecoveryAttempts = 5;

// Reads the limit of the current context, so a context must be bound before the call. The starting
// value of 1 stands if the query writes nothing.
GLint max_samples() {
  GLint samples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &samples);
  return samples;
}

// Fails both for a null pointer and for a device that is not an EglDevice, as the cast gives null
// in either case.
vara::Result<std::shared_ptr<EglDevice>> egl_device_of(std::shared_ptr<GpuDevice> device) {
  auto egl = std::dynamic_pointer_cast<EglDevice>(std::move(device));
  if (!egl) return vara::fail("devices missing");
  return egl;
}

}  // namespace

// Each pipeline keeps a pointer into the device's own programs, so it must not outlive that
// device. The numbers are the record size in bytes and the initial capacity in records. The record
// size has to match what the drawing code uploads: 436 is the size of PathRasterizationVertex, and
// the path sprite records are plain DeviceBounds rectangles.
RenderPipelines RenderPipelines::create(const EglDevice& device) {
  const ShaderPrograms& programs = device.programs();
  const std::int64_t max_words = device.limits().max_texture_buffer_texels;
  auto pipeline = [&](const char* label, const ShaderProgram& program, std::size_t record_size,
                      std::size_t initial_capacity, BlendState blend) {
    return PipelineState{&program, blend, InstanceBuffer(label, record_size, initial_capacity, max_words)};
  };
  return RenderPipelines{
      pipeline("shadow_pipeline", programs.shadow, sizeof(dore::Shadow), 4, BlendState::Alpha),
      pipeline("quad_pipeline", programs.quad, sizeof(dore::Quad), 64, BlendState::Alpha),
      pipeline("glass_pipeline", programs.glass, sizeof(dore::Glass), 16, BlendState::Alpha),
      pipeline("path_rasterization_pipeline", programs.path_rasterization, 436, 32, BlendState::Premultiplied),
      pipeline("path_sprite_pipeline", programs.path_sprite, 16, 4, BlendState::PathSprite),
      pipeline("underline_pipeline", programs.underline, sizeof(dore::Underline), 4, BlendState::Alpha),
      pipeline("monochrome_sprite_pipeline", programs.monochrome_sprite, sizeof(dore::MonochromeSprite), 512,
               BlendState::Alpha),
      pipeline("subpixel_sprite_pipeline", programs.subpixel_sprite, sizeof(dore::SubpixelSprite), 512,
               BlendState::Subpixel),
      pipeline("polychrome_sprite_pipeline", programs.polychrome_sprite, sizeof(dore::PolychromeSprite), 16,
               BlendState::Alpha),
      pipeline("surface_pipeline", programs.surface, sizeof(dore::SurfaceRecord), 4, BlendState::Alpha),
  };
}

vara::Result<GlobalElements> GlobalElements::create() {
  GlobalElements globals{GlBuffer::create(), GlSampler::create()};
  glBindBuffer(GL_UNIFORM_BUFFER, globals.global_params.get());
  // Allocates storage without contents. The 32 bytes equal sizeof(GlobalParams), and draw_frame
  // later writes that whole struct with glBufferSubData, which cannot enlarge the buffer.
  glBufferData(GL_UNIFORM_BUFFER, 32, nullptr, GL_DYNAMIC_DRAW);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
  GLuint sampler = globals.sampler.get();
  glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, GL_REPEAT);
  TRY(gl_check("Creating the frame parameters"));
  return globals;
}

vara::Result<std::unique_ptr<GlRenderer>> GlRenderer::create(std::shared_ptr<EglDevice> device,
                                                             std::unique_ptr<RenderSurface> surface,
                                                             dore::Size<std::int32_t> size) {
  std::unique_ptr<GlRenderer> renderer(new GlRenderer());
  renderer->device_ = std::move(device);
  renderer->surface_ = std::move(surface);
  // A window may report a zero size, but textures and framebuffers need at least one pixel, so 0 x
  // 600 becomes 1 x 600.
  renderer->width_ = std::max(size.width, 1);
  renderer->height_ = std::max(size.height, 1);
  renderer->atlas_ = std::make_shared<GlAtlas>(renderer->device_);
  // Everything below creates GL objects or queries limits, and so needs the context this makes
  // current.
  TRY(renderer->surface_->bind(*renderer->device_));
  renderer->targets_ =
      TRY(RenderTargets::create(renderer->size(), max_samples()).map_error(vara::context("Creating GPU resources")));
  renderer->globals_ = TRY(GlobalElements::create().map_error(vara::context("Creating GPU global elements")));
  renderer->pipelines_ = RenderPipelines::create(*renderer->device_);
  TRY(gl_check("Creating render pipelines"));
  return renderer;
}

GlRenderer::~GlRenderer() {
  // Objects are deleted in the device's own context.
  if (device_) (void)device_->ensure_current();
  // The fence and the GL handles are deleted only while their context is current, so they go
  // before the surface. The renderer's reference to the device is a member and outlives this body.
  drop_present_fence();
  pipelines_.reset();
  globals_.reset();
  targets_.reset();
  surface_.reset();
  atlas_.reset();
}

vara::Result<void> GlRenderer::resize(dore::Size<dore::PhysicalPixels> size) {
  std::int32_t width = std::max(size.width.value, 1);
  std::int32_t height = std::max(size.height.value, 1);
  if (width == width_ && height == height_) return {};
  // Stored first, so that a failed resize is not retried for the same size.
  width_ = width;
  height_ = height;
  // The fingerprint describes a framebuffer of the old size. Without it the next frame is drawn
  // whole.
  drawn_.reset();
  if (!device_) return vara::fail("devices missing");
  if (!targets_) return vara::fail("resources missing");
  TRY(surface_->bind(*device_));
  // Runs after the bind, because a GlObject dropped outside its own context forgets its name
  // without deleting it. If a later step fails, targets_ stays empty, and draw reports an error
  // until recreate succeeds.
  targets_.reset();
  TRY(surface_->resize(this->size()));
  targets_ = TRY(RenderTargets::create(this->size(), max_samples()));
  return {};
}

// Returns an error only when the device is of the wrong kind. Once the attempts begin, it either
// recovers or panics with the last error and its context.
vara::Result<void> GlRenderer::recreate(std::shared_ptr<GpuDevice> device) {
  auto egl = TRY(egl_device_of(std::move(device)));
  vara::Error last;
  for (int attempt = 1; attempt <= kRecoveryAttempts; ++attempt) {
    if (attempt > 1) std::this_thread::sleep_for(std::chrono::milliseconds(100 + 10 * (attempt - 1)));
    auto recovered = recover_on(egl);
    if (recovered) return {};
    last = std::move(recovered.error()).context("Renderer handling device lost");
    XLOG_ERROR(kTarget, "{}", last.chain());
  }
  last = std::move(last).context("Renderer failed to recover from lost device after multiple attempts");
  vara::panic(fmt::format("Device lost: {}", last.chain()));
}

// Polls with a zero timeout, so it does not block. The flush bit makes sure the fence reaches the
// GPU, as an unflushed one might never signal. A signalled fence and a failed wait both count as
// finished, and the fence is dropped.
bool GlRenderer::is_present_pending() const {
  if (!present_fence_ || !device_ || eglGetCurrentContext() != device_->context()) return false;
  if (glClientWaitSync(present_fence_, GL_SYNC_FLUSH_COMMANDS_BIT, 0) == GL_TIMEOUT_EXPIRED) return true;
  drop_present_fence();
  return false;
}

// Clears the pointer even when the context is not current and the sync object cannot be deleted
// here. It is const because is_present_pending calls it, which is why the fence is mutable.
void GlRenderer::drop_present_fence() const {
  if (present_fence_ && device_ && eglGetCurrentContext() == device_->context()) glDeleteSync(present_fence_);
  present_fence_ = nullptr;
}

void GlRenderer::drop_device_objects() {
  // What the old device made goes while its context is current; a context that cannot be made
  // current any more takes its objects with it when it is destroyed.
  if (device_ && device_->ensure_current()) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glFlush();
    drop_present_fence();
  }
  // Gone with a context that could not be made current.
  present_fence_ = nullptr;
  drawn_.reset();
  pipelines_.reset();
  globals_.reset();
  targets_.reset();
}

// Makes one recovery attempt. New objects are held in locals and moved into the members only after
// every step that can fail, so a failed attempt leaves device_ on the old device and the members
// empty, ready for another try.
vara::Result<void> GlRenderer::recover_on(const std::shared_ptr<EglDevice>& device) {
  drop_device_objects();
  TRY(surface_->recreate(*device).map_error(vara::context("Recreating GPU devices")));
  TRY(surface_->bind(*device));
  auto targets = TRY(RenderTargets::create(size(), max_samples()).map_error(vara::context("Creating GPU resources")));
  auto globals = TRY(GlobalElements::create().map_error(vara::context("Creating GPU global elements")));
  auto pipelines = RenderPipelines::create(*device);
  TRY(gl_check("Creating render pipelines"));

  atlas_->handle_device_lost(device);
  device_ = device;
  targets_ = std::move(targets);
  globals_ = std::move(globals);
  pipelines_ = std::move(pipelines);
  // From here draw returns success without drawing until resume_drawing is called.
  skip_draws_ = true;
  return {};
}

std::optional<GpuSpecs> GlRenderer::gpu_specs() const {
  if (!device_) {
    XLOG_ERROR(kTarget, "devices missing");
    return std::nullopt;
  }
  return device_->specs();
}

vara::Result<RgbaImage> GlRenderer::read_pixels() {
  if (!device_) return vara::fail("devices missing");
  TRY(surface_->bind(*device_));
  return surface_->read_pixels(size());
}

vara::Result<std::shared_ptr<GpuDevice>> create_gpu_device(void* xcb_connection, int screen) {
  auto device = TRY(EglDevice::on_xcb(xcb_connection, screen).map_error(vara::context("Creating GPU devices")));
  return std::shared_ptr<GpuDevice>(std::move(device));
}

vara::Result<std::unique_ptr<WindowRenderer>> create_window_renderer(std::shared_ptr<GpuDevice> device,
                                                                     const X11WindowTarget& target) {
  auto egl = TRY(egl_device_of(std::move(device)).map_error(vara::context("Creating renderer")));
  auto surface = TRY(create_window_surface(*egl, target).map_error(vara::context("Creating renderer")));
  // The size is passed on as it is, because GlRenderer::create raises it to at least 1 x 1.
  auto renderer = TRY(GlRenderer::create(egl, std::move(surface), {target.size.width.value, target.size.height.value})
                          .map_error(vara::context("Creating renderer")));
  return std::unique_ptr<WindowRenderer>(std::move(renderer));
}

vara::Result<std::shared_ptr<GpuDevice>> create_offscreen_gpu_device() {
  auto device = TRY(EglDevice::surfaceless().map_error(vara::context("Creating GPU devices")));
  return std::shared_ptr<GpuDevice>(std::move(device));
}

vara::Result<std::unique_ptr<OffscreenRenderer>> create_offscreen_renderer(std::shared_ptr<GpuDevice> device,
                                                                           dore::Size<dore::PhysicalPixels> size,
                                                                           bool transparent) {
  auto egl = TRY(egl_device_of(std::move(device)).map_error(vara::context("Creating renderer")));
  // Raised to at least 1 x 1 here already, since the offscreen surface is made from this size
  // before GlRenderer::create sees it.
  dore::Size<std::int32_t> pixels{std::max(size.width.value, 1), std::max(size.height.value, 1)};
  auto surface = TRY(create_offscreen_surface(*egl, pixels, transparent).map_error(vara::context("Creating renderer")));
  auto renderer =
      TRY(GlRenderer::create(egl, std::move(surface), pixels).map_error(vara::context("Creating renderer")));
  return std::unique_ptr<OffscreenRenderer>(std::move(renderer));
}

vara::Result<std::unique_ptr<dore::PlatformSurfaceTexture>> GlRenderer::create_surface_texture(
    dore::Size<std::int32_t> size) {
  if (!device_) return vara::fail("the renderer has no GPU device");
  return TRY(GlSurfaceTexture::create(device_, size));
}

}  // namespace dore_linux
