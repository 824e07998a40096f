/*
 * Produces PNG bytes in memory with libpng's simplified API. Encoded input is sniffed, decoded and
 * its first frame passed on to `encode_png`, which also takes raw pixels directly. Each step that
 * fails returns an error value.
 */
#include "dore-linux/clipboard/png_encode.h"

#include <png.h>

#include "dore/image/image_codecs.h"

namespace dore_linux {

vara::Result<std::string> encode_png(std::span<const std::uint8_t> rgba, std::uint32_t width, std::uint32_t height) {
  // Widened before multiplying, as 65536 x 65536 would wrap to 0 in 32 bits. A 2 x 3 image needs
  // 24 bytes.
  if (width == 0 || height == 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    return vara::fail("Encoding PNG: {}x{} pixels do not match {} bytes", width, height, rgba.size());
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no buffer this call only measures and stores the needed size.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
    return vara::fail("Encoding PNG: {}", image.message);
  }
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) {
    return vara::fail("Encoding PNG: {}", image.message);
  }
  // The second call sets `size` to the bytes actually written.
  out.resize(size);
  return out;
}

vara::Result<std::string> convert_to_png(std::span<const std::uint8_t> bytes) {
  auto format = dore::sniff_format(bytes);
  if (!format) return vara::fail("Converting the image to PNG: its format is not recognised");
  auto frames = dore::decode_still(bytes, *format);
  if (!frames) return vara::fail("Converting the image to PNG: {}", frames.error());
  if (frames->empty()) return vara::fail("Converting the image to PNG: no frame");
  const dore::ImageFrame& frame = frames->front();
  return encode_png(frame.pixels, frame.width, frame.height);
}

}  // namespace dore_linux
