// Encoders for the image tests: PNG, JPEG, GIF and WebP files made by the same libraries the
// decoders use, so that a test can say what an image holds and see it decoded.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <webp/encode.h>

namespace dore::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes encode_png(std::uint32_t width, std::uint32_t height, const Bytes& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
  Bytes out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr));
  out.resize(size);
  return out;
}

inline Bytes encode_jpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  Bytes row(std::size_t(width) * 3);
  for (int x = 0; x < width; ++x) {
    row[x * 3] = r;
    row[x * 3 + 1] = g;
    row[x * 3 + 2] = b;
  }
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows = row.data();
    jpeg_write_scanlines(&info, &rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

inline int gif_write(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// One image of a GIF: its rectangle on the canvas, its colour indices row by row, and what its
// graphics control block says.
struct GifImage {
  int left = 0, top = 0, width = 1, height = 1;
  std::vector<GifPixelType> indices;
  int delay_cs = 0;
  int disposal = DISPOSAL_UNSPECIFIED;
  int transparent = NO_TRANSPARENT_COLOR;
  bool interlace = false;
};

// A GIF over a canvas of `width` x `height` with the colours red, green, blue and black.
inline Bytes encode_gif(int width, int height, const std::vector<GifImage>& images) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, gif_write, &error);
  GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}};
  ColorMapObject* map = GifMakeMapObject(4, colours);
  EGifPutScreenDesc(gif, width, height, 2, 0, map);
  for (const GifImage& image : images) {
    GraphicsControlBlock control{};
    control.DelayTime = image.delay_cs;
    control.DisposalMode = image.disposal;
    control.TransparentColor = image.transparent;
    GifByteType extension[4];
    std::size_t length = EGifGCBToExtension(&control, extension);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
    EGifPutImageDesc(gif, image.left, image.top, image.width, image.height, image.interlace, nullptr);
    // Interlaced rows are written in the order of the four passes.
    std::vector<int> rows;
    if (image.interlace) {
      static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < image.height; y += kStep[pass]) rows.push_back(y);
    } else {
      for (int y = 0; y < image.height; ++y) rows.push_back(y);
    }
    for (int y : rows) {
      std::vector<GifPixelType> row(image.indices.begin() + y * image.width,
                                    image.indices.begin() + (y + 1) * image.width);
      EGifPutLine(gif, row.data(), image.width);
    }
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

// A 2 × 2 GIF with one frame per colour index, each shown for `delays_cs` hundredths.
inline Bytes encode_gif(const std::vector<int>& delays_cs) {
  std::vector<GifImage> images;
  for (std::size_t i = 0; i < delays_cs.size(); ++i) {
    GifImage image{0, 0, 2, 2, std::vector<GifPixelType>(4, static_cast<GifPixelType>(i % 3)), delays_cs[i]};
    images.push_back(image);
  }
  return encode_gif(2, 2, images);
}

inline Bytes encode_webp(int width, int height, const Bytes& rgba) {
  std::uint8_t* output = nullptr;
  std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &output);
  Bytes out(output, output + size);
  WebPFree(output);
  return out;
}

}  // namespace dore::test
