// What the image decoders share: the canvas limit that keeps a hostile header from exhausting
// memory, their failure and frame results, and byte-order reads. For the decoders' own files.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dore/image/image_codecs.h"

namespace dore::decoding {

// Refuse canvases whose byte count would overflow or exhaust memory on a hostile header.
inline constexpr std::uint64_t kMaxPixels = 1ull << 28;

inline bool size_ok(std::uint64_t width, std::uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxPixels / height;  // no product to overflow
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
inline std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

}  // namespace dore::decoding
