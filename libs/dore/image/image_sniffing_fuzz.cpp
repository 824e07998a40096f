// Decodes arbitrary bytes the way a loaded resource is decoded: its format sniffed from its
// leading bytes, then every frame of a GIF or WebP and the one image of the other formats, under
// a small budget. (Bytes of no known format would go to the SVG renderer, which is not ours.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

#include "dore/image/image_codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  std::optional<dore::DetectedFormat> format = dore::sniff_format(bytes);
  if (!format) return 0;
  const dore::DecodeBudget budget{std::uint64_t{1} << 16, std::uint64_t{1} << 20};
  dore::DecodeResult result = *format == dore::DetectedFormat::Gif    ? dore::decode_gif(bytes, budget)
                              : *format == dore::DetectedFormat::WebP ? dore::decode_webp(bytes, budget)
                                                                      : dore::decode_still(bytes, *format, budget);
  if (!result) return 0;
  std::uint64_t total = 0;
  for (const dore::ImageFrame& frame : *result) {
    if (frame.pixels.size() != std::size_t{frame.width} * frame.height * 4) std::abort();
    total += frame.pixels.size();
  }
  if (total > budget.max_bytes) std::abort();
  return 0;
}
