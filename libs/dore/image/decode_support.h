// What the image decoders share: the budget checks that keep a hostile header from exhausting
// memory, their failure and frame results, and byte-order reads. For the decoders' own files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "dore/image/image_codecs.h"

namespace dore::decoding {

inline bool size_ok(std::uint64_t width, std::uint64_t height) { return width > 0 && height > 0; }

// Why `frames` frames of width x height pixels do not fit the budget; none when they do. Run
// before any of their pixels are allocated.
inline std::optional<std::string> over_budget(std::uint64_t width, std::uint64_t height, const DecodeBudget& budget,
                                              std::uint64_t frames = 1) {
  if (width > budget.max_pixels / height) {
    return fmt::format("The image is too large: {} x {} pixels, more than the {} an image may have", width, height,
                       budget.max_pixels);
  }
  if (frames > budget.max_bytes / (width * height * 4)) {
    return fmt::format(
        "The animation is too large: {} frames of {} x {} pixels take more than the {} bytes an image "
        "may take",
        frames, width, height, budget.max_bytes);
  }
  return std::nullopt;
}

inline tl::unexpected<std::string> failure(std::string text) { return tl::unexpected<std::string>(std::move(text)); }

inline ImageFrame still_frame(std::vector<std::uint8_t> rgba, std::uint32_t width, std::uint32_t height) {
  ImageFrame frame;
  frame.pixels = std::move(rgba);
  frame.width = width;
  frame.height = height;
  return frame;
}

// A decode result of the one frame.
inline DecodeResult one(std::vector<std::uint8_t> rgba, std::uint32_t width, std::uint32_t height) {
  std::vector<ImageFrame> frames;
  frames.push_back(still_frame(std::move(rgba), width, height));
  return frames;
}

inline std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
inline std::uint16_t be16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
inline std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

}  // namespace dore::decoding
