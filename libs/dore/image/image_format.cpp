/*
 * Works out an image's format from its leading bytes and maps a detected format to the framework's
 * own list. The sniffer first tries two container formats whose marks sit past the start, then
 * walks a table of prefixes and returns the first match. A mapping that fails puts the detected
 * format's name into its message.
 */
#include "dore/image/image_format.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace dore {

std::string_view detected_format_name(DetectedFormat format) {
  // The enum's value is the index, so the names must keep the declaration order of DetectedFormat:
  // Qoi has value 14 and picks the fifteenth entry. A new enumerator needs a name here and a
  // larger array.
  static constexpr std::array<std::string_view, 16> names = {"Png",      "Jpeg", "Gif", "WebP", "Pnm", "Tiff",
                                                             "Tga",      "Dds",  "Bmp", "Ico",  "Hdr", "OpenExr",
                                                             "Farbfeld", "Avif", "Qoi", "Pcx"};
  return names[static_cast<std::size_t>(format)];
}

std::string_view encoded_format_name(EncodedFormat format) {
  // Follows the order of EncodedFormat, which differs from DetectedFormat: Webp comes before Gif
  // here.
  static constexpr std::array<std::string_view, 8> names = {"Png", "Jpeg", "Webp", "Gif", "Svg", "Bmp", "Tiff", "Ico"};
  return names[static_cast<std::size_t>(format)];
}

namespace {

bool starts_with(std::span<const std::uint8_t> bytes, std::string_view prefix, std::size_t at = 0) {
  // The length test runs first, so input too short for the prefix gives false and memcmp stays
  // within the bytes.
  return bytes.size() >= at + prefix.size() && std::memcmp(bytes.data() + at, prefix.data(), prefix.size()) == 0;
}

struct Signature {
  std::string_view prefix;
  DetectedFormat format;
};

using namespace std::string_view_literals;
// The sv suffix keeps zero bytes inside a prefix. As a plain C string the Ico entry would be empty
// and match any input. Tga has no entry, so sniffing does not report it.
constexpr std::array<Signature, 22> signatures = {{
    {"\x89PNG\r\n\x1a\n"sv, DetectedFormat::Png},
    {"\xff\xd8\xff"sv, DetectedFormat::Jpeg},
    {"GIF89a"sv, DetectedFormat::Gif},
    {"GIF87a"sv, DetectedFormat::Gif},
    {"MM\x00*"sv, DetectedFormat::Tiff},
    {"II*\x00"sv, DetectedFormat::Tiff},
    {"DDS "sv, DetectedFormat::Dds},
    {"BM"sv, DetectedFormat::Bmp},
    {"\x00\x00\x01\x00"sv, DetectedFormat::Ico},
    {"#?RADIANCE"sv, DetectedFormat::Hdr},
    {"P1"sv, DetectedFormat::Pnm},
    {"P2"sv, DetectedFormat::Pnm},
    {"P3"sv, DetectedFormat::Pnm},
    {"P4"sv, DetectedFormat::Pnm},
    {"P5"sv, DetectedFormat::Pnm},
    {"P6"sv, DetectedFormat::Pnm},
    {"P7"sv, DetectedFormat::Pnm},
    {"farbfeld"sv, DetectedFormat::Farbfeld},
    {"\x76\x2f\x31\x01"sv, DetectedFormat::OpenExr},
    {"qoif"sv, DetectedFormat::Qoi},
    {"\x0a\x05"sv, DetectedFormat::Pcx},
    {"\x0a\x02"sv, DetectedFormat::Pcx},
}};

}  // namespace

std::optional<DetectedFormat> sniff_format(std::span<const std::uint8_t> bytes) {
  // Other formats such as WAV also start with RIFF, so the tag after the four size bytes must
  // match too.
  if (starts_with(bytes, "RIFF") && starts_with(bytes, "WEBP", 8)) return DetectedFormat::WebP;
  if (starts_with(bytes, "ftypavif", 4)) return DetectedFormat::Avif;
  for (const Signature& signature : signatures) {
    if (starts_with(bytes, signature.prefix)) return signature.format;
  }
  return std::nullopt;
}

vara::Result<EncodedFormat> encoded_format_from_detected(DetectedFormat format) {
  switch (format) {
    case DetectedFormat::Png: return EncodedFormat::Png;
    case DetectedFormat::Jpeg: return EncodedFormat::Jpeg;
    case DetectedFormat::Gif: return EncodedFormat::Gif;
    case DetectedFormat::WebP: return EncodedFormat::Webp;
    case DetectedFormat::Tiff: return EncodedFormat::Tiff;
    case DetectedFormat::Bmp: return EncodedFormat::Bmp;
    default: return vara::fail("image format unsupported: {}", detected_format_name(format));
  }
}

}  // namespace dore
