// TestSurfaceTexture: the test platform's video surface textures. Each keeps what was uploaded
// into it in a record that the window that made it keeps too, so tests read the uploads after the
// texture is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dore/scene/surface_texture.h"

namespace dore::test {

struct SurfaceUploads {
  Size<std::int32_t> size;
  int count = 0;
  std::vector<std::uint8_t> luma;  // of the last upload
  std::vector<std::uint8_t> chroma;
};

class TestTextureView final : public PlatformTextureView {
 public:
  explicit TestTextureView(std::shared_ptr<SurfaceUploads> uploads) : uploads(std::move(uploads)) {}
  std::shared_ptr<SurfaceUploads> uploads;
};

class TestSurfaceTexture final : public PlatformSurfaceTexture {
 public:
  explicit TestSurfaceTexture(std::shared_ptr<SurfaceUploads> uploads)
      : uploads_(std::move(uploads)), view_(std::make_shared<TestTextureView>(uploads_)) {}

  Size<std::int32_t> size() const override { return uploads_->size; }
  vara::Result<void> upload(const Nv12Planes& planes) override {
    if (!(planes.size == uploads_->size) || !planes_fit(planes)) return vara::fail("planes do not fit the texture");
    ++uploads_->count;
    uploads_->luma.assign(planes.luma.begin(), planes.luma.end());
    uploads_->chroma.assign(planes.chroma.begin(), planes.chroma.end());
    return {};
  }
  std::shared_ptr<PlatformTextureView> luma_view() const override { return view_; }
  std::shared_ptr<PlatformTextureView> chroma_view() const override { return view_; }

 private:
  std::shared_ptr<SurfaceUploads> uploads_;
  std::shared_ptr<TestTextureView> view_;
};

}  // namespace dore::test
