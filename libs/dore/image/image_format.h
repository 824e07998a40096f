// Image formats: the formats the decoders recognise from a file's leading bytes, and the
// framework's own list of encoded formats that callers may declare for bytes they hold.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "vara/error/error.h"

namespace dore {

// What the signature table can recognise.
enum class DetectedFormat : std::uint8_t {
  Png,
  Jpeg,
  Gif,
  WebP,
  Pnm,
  Tiff,
  Tga,
  Dds,
  Bmp,
  Ico,
  Hdr,
  OpenExr,
  Farbfeld,
  Avif,
  Qoi,
  Pcx
};

// Formats declared with encoded bytes, in this order.
enum class EncodedFormat : std::uint8_t { Png, Jpeg, Webp, Gif, Svg, Bmp, Tiff, Ico };

std::string_view detected_format_name(DetectedFormat format);
std::string_view encoded_format_name(EncodedFormat format);

// The format whose signature the bytes start with; none for anything else (an SVG among others).
std::optional<DetectedFormat> sniff_format(std::span<const std::uint8_t> bytes);

// The framework format for a detected file format; formats outside the framework's list fail
// with "image format unsupported: NAME".
vara::Result<EncodedFormat> encoded_format_from_detected(DetectedFormat format);

}  // namespace dore
