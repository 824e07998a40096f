// Decoders of the small self-contained raster formats: PNM (PBM, PGM, PPM in text and binary
// form, and PAM), Farbfeld, QOI, Radiance HDR and DDS textures compressed as DXT1, DXT3 or DXT5
// (the top mip level). Each gives one frame of 8-bit R, G, B, A
// pixels with straight alpha; wider samples are scaled down to 8 bits, HDR radiance is clamped
// to [0, 1] before scaling. Malformed or truncated input fails with a short text; nothing is
// read past the given bytes.
#pragma once

#include <cstdint>
#include <span>

#include "dore/image/image_codecs.h"

namespace dore {

DecodeResult decode_pnm(std::span<const std::uint8_t> bytes, const DecodeBudget& budget = {});
DecodeResult decode_farbfeld(std::span<const std::uint8_t> bytes, const DecodeBudget& budget = {});
DecodeResult decode_qoi(std::span<const std::uint8_t> bytes, const DecodeBudget& budget = {});
DecodeResult decode_hdr(std::span<const std::uint8_t> bytes, const DecodeBudget& budget = {});
DecodeResult decode_dds(std::span<const std::uint8_t> bytes, const DecodeBudget& budget = {});

}  // namespace dore
