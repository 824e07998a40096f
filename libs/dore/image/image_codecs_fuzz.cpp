// Feeds the hand-written decoders (PNM, Farbfeld, QOI, HDR, DDS, BMP and ICO) arbitrary bytes: the
// first byte picks the decoder, the rest is the file. Decoding runs under a small budget so that
// a header may claim anything; a decoded frame must hold exactly its pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "dore/image/image_codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dore::DetectedFormat;
  static constexpr DetectedFormat kFormats[] = {DetectedFormat::Pnm, DetectedFormat::Farbfeld, DetectedFormat::Qoi,
                                                DetectedFormat::Hdr, DetectedFormat::Dds,      DetectedFormat::Bmp,
                                                DetectedFormat::Ico};
  if (size == 0) return 0;
  DetectedFormat format = kFormats[data[0] % std::size(kFormats)];
  const dore::DecodeBudget budget{std::uint64_t{1} << 16, std::uint64_t{1} << 20};
  dore::DecodeResult result = dore::decode_still(std::span(data + 1, size - 1), format, budget);
  if (!result) return 0;
  for (const dore::ImageFrame& frame : *result) {
    if (frame.pixels.size() != std::size_t{frame.width} * frame.height * 4) std::abort();
  }
  return 0;
}
