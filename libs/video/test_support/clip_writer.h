// Test clips, encoded with libavcodec: MPEG-4 pictures (limited-range YUV 4:2:0, as most video
// is) in a Matroska or MP4 file, optionally with a tone. A numbered clip draws each frame's index
// as eight bands across the picture (band b bright when bit b is set), which survives the lossy
// encoding and the range expansion; a solid clip is one colour throughout.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "vara/error/error.h"
#include "video/backend/video_backend.h"

namespace video::test {

struct ClipOptions {
  int width = 64;
  int height = 48;
  int frames = 30;
  int fps = 30;
  // Frames show their number; otherwise every frame is the colour below (limited-range YUV).
  bool numbered = true;
  std::uint8_t y = 81, u = 90, v = 240;  // BT.601 red
  // A sine tone of this frequency over the whole clip, mono.
  bool tone = false;
  double tone_hz = 440;
  int sample_rate = 48000;
  std::string container = "matroska";
};

vara::Result<void> write_clip(const std::filesystem::path& path, const ClipOptions& options);

// The number a numbered clip drew into the picture.
int picture_number(const VideoPicture& picture);

// The picture's luma and chroma at its centre.
struct CentreSample {
  int y = 0, u = 0, v = 0;
};
CentreSample centre_sample(const VideoPicture& picture);

}  // namespace video::test
