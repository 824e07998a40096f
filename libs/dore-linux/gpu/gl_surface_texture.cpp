/*
 * Allocates a luma and a chroma texture for one video size and overwrites both with each uploaded
 * NV12 picture. create makes the device's context current and has plane allocate the storage;
 * upload checks the picture and the device before write fills the textures. The object holds the
 * device weakly, together with the context it was made in, and upload needs both to match.
 */
#include "dore-linux/gpu/gl_surface_texture.h"

#include "dore-linux/gpu/egl_device.h"
#include "dore-linux/gpu/gl_texture_view.h"

namespace dore_linux {
namespace {

GlTexture plane(GLint internal, GLenum format, dore::Size<std::int32_t> size) {
  GlTexture texture = GlTexture::create();
  glBindTexture(GL_TEXTURE_2D, texture.get());
  glTexImage2D(GL_TEXTURE_2D, 0, internal, size.width, size.height, 0, format, GL_UNSIGNED_BYTE, nullptr);
  // With level 0 as the last level, the texture is complete even under GL's default mipmapped
  // minifying filter.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  return texture;
}

void write(GLuint texture, GLenum format, dore::Size<std::int32_t> size, const std::uint8_t* bytes) {
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows are packed tight: a 5 pixel wide video has luma rows of 5 bytes, which the default
  // alignment of 4 would step over as 8.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.width, size.height, format, GL_UNSIGNED_BYTE, bytes);
}

}  // namespace

vara::Result<std::unique_ptr<GlSurfaceTexture>> GlSurfaceTexture::create(std::shared_ptr<EglDevice> device,
                                                                         dore::Size<std::int32_t> size) {
  if (size.width <= 0 || size.height <= 0)
    return vara::fail("a video surface needs a size, not {}x{}", size.width, size.height);
  TRY(device->ensure_current());
  std::unique_ptr<GlSurfaceTexture> texture(new GlSurfaceTexture());
  texture->device_ = device;
  texture->context_ = device->context();
  texture->size_ = size;
  // Rounds up so that an odd last column or row still has chroma: 1921x1081 gives 961x541.
  dore::Size<std::int32_t> half{(size.width + 1) / 2, (size.height + 1) / 2};
  texture->luma_ = std::make_shared<GlTextureView>(plane(GL_R8, GL_RED, size));
  texture->chroma_ = std::make_shared<GlTextureView>(plane(GL_RG8, GL_RG, half));
  if (GLenum error = glGetError(); error != GL_NO_ERROR)
    return vara::fail("failed to create NV12 render texture: GL error {:#x}", error);
  return texture;
}

vara::Result<void> GlSurfaceTexture::upload(const dore::Nv12Planes& planes) {
  if (!(planes.size == size_) || !dore::planes_fit(planes))
    return vara::fail("the picture does not fit the video surface");
  std::shared_ptr<EglDevice> device = device_.lock();
  // A live device is not enough: these texture names mean something only in the context they were
  // made in.
  if (!device || device->context() != context_) return vara::fail("the video surface's GPU device was replaced");
  TRY(device->ensure_current());
  dore::Size<std::int32_t> half{(size_.width + 1) / 2, (size_.height + 1) / 2};
  write(static_cast<const GlTextureView&>(*luma_).texture(), GL_RED, size_, planes.luma.data());
  write(static_cast<const GlTextureView&>(*chroma_).texture(), GL_RG, half, planes.chroma.data());
  return {};
}

}  // namespace dore_linux
