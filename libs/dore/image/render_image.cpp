/*
 * Builds images and answers questions about their frames; each accessor by index goes through
 * `frame`, which holds the one bounds check.
 */
#include "dore/image/render_image.h"

#include <atomic>

#include <fmt/format.h>

#include "vara/panic/panic.h"

namespace dore {

namespace {
// Relaxed order suffices, as ids only have to differ and guard no other data.
std::atomic<std::uint64_t> next_image_id{0};
}

RenderImage::RenderImage(std::vector<ImageFrame> frames, float scale_factor)
    : frames_(std::move(frames)),
      id_(next_image_id.fetch_add(1, std::memory_order_relaxed)),
      scale_factor_(scale_factor) {
  // Looks at the member, because the parameter has been moved from; an id is already used up here.
  if (frames_.empty()) vara::panic("a RenderImage needs at least one frame");
}

const ImageFrame& RenderImage::frame(std::size_t frame_index) const {
  if (frame_index >= frames_.size()) {
    vara::panic(fmt::format("index out of bounds: the len is {} but the index is {}", frames_.size(), frame_index));
  }
  return frames_[frame_index];
}

Size<std::uint32_t> RenderImage::size(std::size_t frame_index) const {
  const ImageFrame& f = frame(frame_index);
  return {f.width, f.height};
}

std::span<const std::uint8_t> RenderImage::pixels(std::size_t frame_index) const { return frame(frame_index).pixels; }

FrameDelay RenderImage::delay(std::size_t frame_index) const { return frame(frame_index).delay; }

}  // namespace dore
