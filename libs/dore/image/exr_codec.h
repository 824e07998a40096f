// Decoder of OpenEXR images: the RGBA view of the file's data window (a file without alpha reads
// as opaque), each half-float channel clamped to [0, 1] and scaled to 8 bits. A data window
// outside the display window is refused. Malformed input fails with the library's text; nothing
// is thrown out of the decoder.
#pragma once

#include <cstdint>
#include <span>

#include "dore/image/image_codecs.h"

namespace dore {

DecodeResult decode_exr(std::span<const std::uint8_t> bytes, const DecodeBudget& budget = {});

}  // namespace dore
