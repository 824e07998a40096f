/*
 * Writes small OpenEXR files with the library itself and loads them back through the general
 * resource loader. The tests check clamping, channel order and the alpha of a file without one,
 * and that half a file is reported as a decode error.
 */
#include "dore/image/exr_codec.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <ImfRgbaFile.h>
#include <gtest/gtest.h>

#include "dore/image/image_loader.h"

namespace dore {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A 2 × 1 file written by the library: half-transparent red, then an over-bright blue.
Bytes exr_fixture(Imf::RgbaChannels channels) {
  // The process id keeps test processes that run side by side from sharing a file.
  auto path = std::filesystem::temp_directory_path() / ("dore-exr-" + std::to_string(::getpid()) + ".exr");
  std::vector<Imf::Rgba> pixels = {Imf::Rgba(1.0f, 0.0f, 0.0f, 0.5f), Imf::Rgba(0.0f, 0.0f, 4.0f, 1.0f)};
  {
    // The scope ends before the file is read back, since the writer completes it in its
    // destructor.
    Imf::RgbaOutputFile file(path.c_str(), 2, 1, channels);
    file.setFrameBuffer(pixels.data(), 1, 2);
    file.writePixels(1);
  }
  std::ifstream in(path, std::ios::binary);
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  return bytes;
}

ImageLoadResult load(Bytes bytes) {
  // Built on the first call and shared by the later ones.
  static SvgRenderer svg(std::make_shared<NoAssets>());
  return decode_resource_bytes(std::move(bytes), svg);
}

TEST(ExrCodec, DecodesClampedToEightBitsInRendererOrder) {
  auto image = load(exr_fixture(Imf::WRITE_RGBA));
  ASSERT_TRUE(image) << image.error().display();
  EXPECT_EQ((*image)->size(0), (Size<std::uint32_t>{2, 1}));
  // Bytes come out blue first: half-transparent red reads 0, 0, 255, 128, and the blue of 4.0 is
  // clamped to 255.
  EXPECT_EQ(Bytes((*image)->pixels(0).begin(), (*image)->pixels(0).end()), (Bytes{0, 0, 255, 128, 255, 0, 0, 255}));

  auto opaque = load(exr_fixture(Imf::WRITE_RGB));
  ASSERT_TRUE(opaque) << opaque.error().display();
  EXPECT_EQ((*opaque)->pixels(0)[3], 255) << "a file without alpha reads as opaque";
}

TEST(ExrCodec, TruncatedFilesAreDecodeErrors) {
  Bytes bytes = exr_fixture(Imf::WRITE_RGBA);
  bytes.resize(bytes.size() / 2);
  auto image = load(bytes);
  ASSERT_FALSE(image);
  EXPECT_TRUE(image.error().get_if<image_load_error::Decode>()) << image.error().display();
}

}  // namespace
}  // namespace dore
