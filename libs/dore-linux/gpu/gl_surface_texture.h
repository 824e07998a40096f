// GlSurfaceTexture: the two textures of one video surface in a renderer's device: R8 for the
// luma plane and RG8 for the chroma plane, made once at the video's size and written in place
// with every new picture. The views share the textures, so a scene that still holds them draws
// them even after the video was closed. An upload after the device was replaced fails; the caller
// then makes new textures.
#pragma once

#include <memory>

#include "dore-linux/gpu/gl_objects.h"
#include "dore/scene/surface_texture.h"

namespace dore_linux {

class EglDevice;

class GlSurfaceTexture final : public dore::PlatformSurfaceTexture {
 public:
  static vara::Result<std::unique_ptr<GlSurfaceTexture>> create(std::shared_ptr<EglDevice> device,
                                                                dore::Size<std::int32_t> size);

  dore::Size<std::int32_t> size() const override { return size_; }
  vara::Result<void> upload(const dore::Nv12Planes& planes) override;
  std::shared_ptr<dore::PlatformTextureView> luma_view() const override { return luma_; }
  std::shared_ptr<dore::PlatformTextureView> chroma_view() const override { return chroma_; }

 private:
  GlSurfaceTexture() = default;

  std::weak_ptr<EglDevice> device_;
  EGLContext context_ = EGL_NO_CONTEXT;
  dore::Size<std::int32_t> size_;
  std::shared_ptr<dore::PlatformTextureView> luma_;
  std::shared_ptr<dore::PlatformTextureView> chroma_;
};

}  // namespace dore_linux
