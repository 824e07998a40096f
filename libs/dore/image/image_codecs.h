// The image decoders behind the loaders: each turns encoded bytes into 8-bit R, G, B, A pixels
// (straight alpha, rows top to bottom). Animated GIF and WebP files give every frame composed
// onto the full canvas, with its delay. Failures carry the decoder's own text. Safe to call from
// any thread; nothing is shared between calls.
//
// Images come from providers, the clipboard and attachments, so a header's sizes are not taken
// on trust: every decode stays within a budget of pixels per frame and bytes over all frames,
// and a decoder checks that the data can hold the image its header claims before it allocates
// the image's pixels.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "dore/image/image_format.h"
#include "dore/image/render_image.h"
#include "tl/expected.hpp"

namespace dore {

// Frames here hold R, G, B, A pixels; the loaders swap them into the renderer's order.
using DecodeResult = tl::expected<std::vector<ImageFrame>, std::string>;

// What one decoded image may take: pixels in a frame (or an animation's canvas) and bytes of
// pixels over all its frames, 4 to a pixel.
struct DecodeBudget {
  std::uint64_t max_pixels = std::uint64_t{1} << 26;  // 67 megapixels: 8192 x 8192
  std::uint64_t max_bytes = std::uint64_t{1} << 30;   // 1 GiB: animations keep every frame whole
};

// One still image in a recognised format (the first frame of an animation). PNG, JPEG, GIF,
// WebP, TIFF, BMP, ICO, PNM, Farbfeld, QOI, HDR, OpenEXR and DDS (DXT1, DXT3, DXT5) have
// decoders; the other recognised formats fail.
DecodeResult decode_still(std::span<const std::uint8_t> bytes, DetectedFormat format, const DecodeBudget& budget = {});
// Every frame of a GIF with its delay.
DecodeResult decode_gif(std::span<const std::uint8_t> bytes, const DecodeBudget& budget = {});
// Every frame of an animated WebP with its delay, or the one image of a still WebP.
DecodeResult decode_webp(std::span<const std::uint8_t> bytes, const DecodeBudget& budget = {});

// R, G, B, A to B, G, R, A in place (the same swap turns it back).
void swap_r_and_b(std::span<std::uint8_t> pixels);

}  // namespace dore
