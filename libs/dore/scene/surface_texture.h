// PlatformSurfaceTexture: a pair of textures of a window's renderer that pictures of one video
// are uploaded into, plane by plane: the luma plane (one byte a pixel) and the chroma plane (U,
// V pairs at half resolution), NV12 as a decoder gives it. It keeps the size it was made with;
// uploads run on the main thread, and the views it hands out stay valid while a scene holds them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "dore/geometry/geometry.h"
#include "dore/scene/primitives.h"
#include "vara/error/error.h"

namespace dore {

// One picture: `size.height` rows of `size.width` luma bytes, then ceil(height / 2) rows of
// ceil(width / 2) U, V pairs; rows are packed.
struct Nv12Planes {
  Size<std::int32_t> size;
  std::span<const std::uint8_t> luma;
  std::span<const std::uint8_t> chroma;
};

class PlatformSurfaceTexture {
 public:
  virtual ~PlatformSurfaceTexture() = default;
  virtual Size<std::int32_t> size() const = 0;
  // Fails when the planes do not match the texture's size, or its device is gone.
  virtual vara::Result<void> upload(const Nv12Planes& planes) = 0;
  virtual std::shared_ptr<PlatformTextureView> luma_view() const = 0;
  virtual std::shared_ptr<PlatformTextureView> chroma_view() const = 0;
};

// Whether `planes` holds the bytes a picture of its size needs.
inline bool planes_fit(const Nv12Planes& planes) {
  if (planes.size.width <= 0 || planes.size.height <= 0) return false;
  auto width = static_cast<std::size_t>(planes.size.width);
  auto height = static_cast<std::size_t>(planes.size.height);
  return planes.luma.size() >= width * height && planes.chroma.size() >= (width + 1) / 2 * 2 * ((height + 1) / 2);
}

}  // namespace dore
