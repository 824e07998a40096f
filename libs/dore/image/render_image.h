// RenderImage: a decoded image ready for the sprite atlas: one frame for still images, every
// frame of an animation in display order, each 4 bytes per pixel in the order B, G, R, A with
// straight alpha, rows top to bottom and no padding. Every image built gets a fresh id from a
// process-wide counter; the atlas keys its tiles by (id, frame index). Immutable once built and
// shared between threads by reference count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "dore/geometry/geometry.h"

namespace dore {

// Display time of a frame in milliseconds, as numerator / denominator.
struct FrameDelay {
  std::uint32_t numerator = 0;
  std::uint32_t denominator = 1;
  friend constexpr bool operator==(const FrameDelay&, const FrameDelay&) = default;
  // The delay in whole milliseconds, rounded down; 0 for a zero denominator.
  std::uint64_t milliseconds() const { return denominator == 0 ? 0 : numerator / denominator; }
};

struct ImageFrame {
  std::vector<std::uint8_t> pixels;  // B, G, R, A
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t left = 0;
  std::uint32_t top = 0;
  FrameDelay delay{};
};

class RenderImage {
 public:
  // Takes the next id; `frames` must not be empty.
  RenderImage(std::vector<ImageFrame> frames, float scale_factor);

  std::uint64_t id() const { return id_; }
  // Device pixels per logical pixel of the stored pixels.
  float scale_factor() const { return scale_factor_; }
  std::size_t frame_count() const { return frames_.size(); }
  // Pixel size of a frame; an index past the last frame is fatal.
  Size<std::uint32_t> size(std::size_t frame_index) const;
  std::span<const std::uint8_t> pixels(std::size_t frame_index) const;
  FrameDelay delay(std::size_t frame_index) const;
  const ImageFrame& frame(std::size_t frame_index) const;

 private:
  std::vector<ImageFrame> frames_;
  std::uint64_t id_;
  float scale_factor_;
};

}  // namespace dore
