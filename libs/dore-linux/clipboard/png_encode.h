// PNG copies of clipboard images: any image the framework's decoders read, encoded as PNG.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "dore/image/image_format.h"
#include "vara/error/error.h"

namespace dore_linux {

// The first frame of the encoded image, as PNG file bytes.
vara::Result<std::string> convert_to_png(std::span<const std::uint8_t> bytes);
// 8-bit R, G, B, A pixels, rows top to bottom, as PNG file bytes.
vara::Result<std::string> encode_png(std::span<const std::uint8_t> rgba, std::uint32_t width, std::uint32_t height);

}  // namespace dore_linux
