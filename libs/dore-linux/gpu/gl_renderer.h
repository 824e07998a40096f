// GlRenderer: a window's renderer over OpenGL 3.3. It owns the window's surface, its sprite
// atlas, the instance buffers of the ten pipelines and the window-sized targets; the shader
// programs belong to the device. `draw` uploads the scene's lists and draws them batch by batch
// in draw order, paths through a 4-sample target, glass over a blurred copy of what was drawn
// before it.
//
// Main thread only.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "dore-linux/atlas/gl_atlas.h"
#include "dore-linux/gpu/egl_device.h"
#include "dore-linux/gpu/instance_buffer.h"
#include "dore-linux/gpu/offscreen_renderer.h"
#include "dore-linux/gpu/render_surface.h"
#include "dore-linux/gpu/render_targets.h"
#include "dore-linux/text/text_contrast.h"
#include "dore/scene/scene.h"
#include "dore/scene/scene_damage.h"

namespace dore_linux {

enum class BlendState { Alpha, Premultiplied, PathSprite, Subpixel, Replace };

// One pipeline: its program (the device's), blend state and instance buffer.
struct PipelineState {
  const ShaderProgram* program = nullptr;
  BlendState blend = BlendState::Alpha;
  InstanceBuffer buffer;
};

struct RenderPipelines {
  PipelineState shadow;
  PipelineState quad;
  PipelineState glass;
  PipelineState path_rasterization;
  PipelineState path_sprite;
  PipelineState underline;
  PipelineState monochrome_sprite;
  PipelineState subpixel_sprite;
  PipelineState polychrome_sprite;
  PipelineState surface;

  static RenderPipelines create(const EglDevice& device);
};

// The frame's uniform block and the sampler every texture is read through.
struct GlobalElements {
  GlBuffer global_params;
  GlSampler sampler;

  static vara::Result<GlobalElements> create();
};

// A rectangle of the framebuffer in device pixels, from its top left.
struct Scissor {
  GLint x = 0;
  GLint y = 0;
  GLsizei width = 0;
  GLsizei height = 0;
  bool operator==(const Scissor&) const = default;
};

class GlRenderer final : public OffscreenRenderer {
 public:
  static vara::Result<std::unique_ptr<GlRenderer>> create(std::shared_ptr<EglDevice> device,
                                                          std::unique_ptr<RenderSurface> surface,
                                                          dore::Size<std::int32_t> size);
  ~GlRenderer() override;

  vara::Result<void> draw(const dore::Scene& scene) override;
  vara::Result<void> resize(dore::Size<dore::PhysicalPixels> size) override;
  vara::Result<void> recreate(std::shared_ptr<GpuDevice> device) override;
  std::shared_ptr<dore::PlatformAtlas> sprite_atlas() override { return atlas_; }
  vara::Result<std::unique_ptr<dore::PlatformSurfaceTexture>> create_surface_texture(
      dore::Size<std::int32_t> size) override;
  bool is_subpixel_rendering_supported() const override { return true; }
  bool skips_draws() const override { return skip_draws_; }
  // A fence put after each present tells when the GPU has carried it out.
  bool is_present_pending() const override;
  void resume_drawing() override { skip_draws_ = false; }
  std::optional<GpuSpecs> gpu_specs() const override;
  vara::Result<RgbaImage> read_pixels() override;

  const std::shared_ptr<GlAtlas>& atlas() const { return atlas_; }
  // The device-pixel rectangle the last frame drew again, when it drew only what changed since
  // the frame before (empty when nothing had); none when it drew the whole frame.
  const std::optional<Scissor>& last_redrawn() const { return last_redrawn_; }
  dore::Size<std::int32_t> size() const { return {width_, height_}; }
  // The pipelines' instance buffers, for inspection.
  const RenderPipelines* pipelines() const { return pipelines_ ? &*pipelines_ : nullptr; }

 private:
  GlRenderer() = default;
  vara::Result<void> recover_on(const std::shared_ptr<EglDevice>& device);
  void drop_device_objects();
  void drop_present_fence() const;

  // Drawing (gl_renderer_draw.cpp).
  vara::Result<void> draw_frame(const dore::Scene& scene);
  vara::Result<void> draw_batch(const dore::Scene& scene, const dore::PrimitiveBatch& batch, GLuint target);
  vara::Result<void> draw_paths(const dore::Scene& scene, const dore::PrimitiveBatch& batch, GLuint target);
  vara::Result<void> draw_glass(const dore::PrimitiveBatch& batch, GLuint target);
  vara::Result<void> draw_surfaces(const dore::Scene& scene, const dore::PrimitiveBatch& batch);
  void set_pipeline(const PipelineState& pipeline, GLint first_instance);

  std::shared_ptr<EglDevice> device_;
  std::shared_ptr<GlAtlas> atlas_;
  std::unique_ptr<RenderSurface> surface_;
  std::optional<RenderTargets> targets_;
  std::optional<GlobalElements> globals_;
  std::optional<RenderPipelines> pipelines_;
  const TextContrastParams* text_contrast_params_ = &dore_linux::text_contrast_params();
  std::int32_t width_ = 1;
  std::int32_t height_ = 1;
  bool skip_draws_ = false;
  // What the surface holds, when it holds a presented frame.
  std::optional<dore::SceneFingerprint> drawn_;
  std::optional<Scissor> last_redrawn_;
  // Signalled once the GPU has finished the last presented frame; asking drops a signalled one.
  mutable GLsync present_fence_ = nullptr;
};

}  // namespace dore_linux
