// PictureConverter: turns decoded video frames into the pictures the surface draws: NV12 of one
// fixed size (the first frame's), full range, in the colour matrix the surface will use (BT.709
// for HD pictures, BT.601 otherwise). Limited-range frames, which most video is, are expanded;
// frames of another size are scaled to the first one.
#pragma once

#include <memory>

#include "vara/error/error.h"
#include "video/backend/video_backend.h"

struct AVFrame;
struct SwsContext;

namespace video {

class PictureConverter {
 public:
  PictureConverter(std::uint32_t width, std::uint32_t height, bool is_hd)
      : width_(width), height_(height), is_hd_(is_hd) {}
  ~PictureConverter();
  PictureConverter(const PictureConverter&) = delete;
  PictureConverter& operator=(const PictureConverter&) = delete;

  vara::Result<std::shared_ptr<VideoPicture>> convert(const AVFrame& frame, double time);

 private:
  std::uint32_t width_;
  std::uint32_t height_;
  bool is_hd_;
  SwsContext* context_ = nullptr;
};

}  // namespace video
