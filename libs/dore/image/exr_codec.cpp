/*
 * Decodes an OpenEXR file held in memory into a single RGBA frame. The library pulls its input
 * through a stream laid over the caller's bytes and writes half-float pixels into a buffer, which
 * are then narrowed to bytes one channel at a time. The data window is checked for its size, its
 * place and the budget, in that order, before the buffer is allocated. Exceptions derived from
 * std::exception, the stream's own end-of-file error among them, become failed results.
 */
#include "dore/image/exr_codec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include <Iex.h>
#include <ImfIO.h>
#include <ImfRgbaFile.h>

#include "dore/image/decode_support.h"

namespace dore {

namespace {

// The library reads through this; it never sees past the given bytes.
class MemoryStream final : public Imf::IStream {
 public:
  explicit MemoryStream(std::span<const std::uint8_t> bytes) : Imf::IStream("image"), bytes_(bytes) {}

  bool read(char c[], int n) override {
    // The position is compared first because it can stand one past the end, where the unsigned
    // subtraction would wrap. With 2 bytes left, a read of 4 throws and copies nothing.
    if (n < 0 || pos_ > bytes_.size() || bytes_.size() - pos_ < static_cast<std::size_t>(n)) {
      throw IEX_NAMESPACE::InputExc("Unexpected end of file.");
    }
    std::memcpy(c, bytes_.data() + pos_, static_cast<std::size_t>(n));
    pos_ += static_cast<std::size_t>(n);
    // The library's contract: true while there are bytes left to read.
    return pos_ < bytes_.size();
  }
  std::uint64_t tellg() override { return pos_; }
  void seekg(std::uint64_t pos) override {
    // A seek beyond the end stops at size + 1, a position from which every read throws.
    pos_ = static_cast<std::size_t>(std::min<std::uint64_t>(pos, bytes_.size() + 1));
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

std::uint8_t to_byte(half value) {
  float v = static_cast<float>(value);
  // Written as a negation because each comparison with NaN is false; `v <= 0` would let NaN
  // through to the rounding.
  if (!(v > 0)) return 0;  // NaN and negatives
  // 0.5 gives 127.5 and rounds to 128; 4.0 and infinity are capped at 1 and give 255.
  return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
}

}  // namespace

DecodeResult decode_exr(std::span<const std::uint8_t> bytes, const DecodeBudget& budget) {
  try {
    // Declared before the file that reads from it, so it is destroyed after it.
    MemoryStream stream(bytes);
    Imf::RgbaInputFile file(stream);
    Imath::Box2i window = file.dataWindow();
    Imath::Box2i image = file.displayWindow();
    // The corners are inclusive and span the full int range, so the difference is taken in 64
    // bits.
    std::int64_t width = std::int64_t{window.max.x} - window.min.x + 1;
    std::int64_t height = std::int64_t{window.max.y} - window.min.y + 1;
    if (width <= 0 || height <= 0) return decoding::failure("OpenEXR image size is invalid");
    if (window.min.x < image.min.x || window.min.y < image.min.y || window.max.x > image.max.x ||
        window.max.y > image.max.y) {
      return decoding::failure("OpenEXR data window lies outside the image");
    }
    if (auto e = decoding::over_budget(width, height, budget)) return decoding::failure(*e);
    std::vector<Imf::Rgba> pixels(static_cast<std::size_t>(width * height));
    // The frame buffer is addressed by data-window coordinates: its origin lies where pixel
    // (0, 0) would be, no farther from the pixels than the display window is large (so no
    // address computation can wrap) as long as that window lies about the coordinate origin.
    std::int64_t offset = std::int64_t{window.min.x} + std::int64_t{window.min.y} * width;
    std::int64_t image_width = std::int64_t{image.max.x} - image.min.x + 1;
    std::int64_t image_height = std::int64_t{image.max.y} - image.min.y + 1;
    std::int64_t distance = offset < 0 ? -offset : offset;
    // Divides rather than multiplying the two sides, whose product could overflow. For a window at
    // (3, 5), 2 wide, in a 10 x 10 image, the distance is 13 and 13 / 10 = 1 passes.
    if (distance / image_width > image_height) return decoding::failure("OpenEXR data window lies outside the image");
    Imf::Rgba* origin = pixels.data() - static_cast<std::ptrdiff_t>(offset);
    file.setFrameBuffer(origin, 1, static_cast<std::size_t>(width));
    // Both rows are inclusive. Cut-off pixel data throws here and ends in the handler below.
    file.readPixels(window.min.y, window.max.y);

    std::vector<std::uint8_t> rgba(pixels.size() * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      rgba[i * 4 + 0] = to_byte(pixels[i].r);
      rgba[i * 4 + 1] = to_byte(pixels[i].g);
      rgba[i * 4 + 2] = to_byte(pixels[i].b);
      rgba[i * 4 + 3] = to_byte(pixels[i].a);
    }
    return decoding::one(std::move(rgba), static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
  } catch (const std::exception& error) {
    return tl::unexpected<std::string>(error.what());
  }
}

}  // namespace dore
