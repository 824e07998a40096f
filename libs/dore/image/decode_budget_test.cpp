// Decoding under a budget: headers that claim more than their data or the budget allow are
// refused before the image's pixels are allocated, and animations are composed frame by frame.
#include <sys/resource.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <ImfIO.h>
#include <ImfRgbaFile.h>
#include <gtest/gtest.h>

#include "dore/image/exr_codec.h"
#include "dore/image/image_codecs.h"
#include "dore/test_support/encoded_images.h"

namespace dore {
namespace {

using test::Bytes;
using test::GifImage;

Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Overwrites four bytes in place, so `out` must already reach to `at` + 4; nothing is appended.
void put_be32(Bytes& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}
// Appends the low `bytes` bytes of `v`, least significant first: 16383 in three bytes becomes ff
// 3f 00.
void append_le(Bytes& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The CRC-32 that closes each PNG chunk, computed bit by bit from an all-ones start and
// complemented at the end, as the format requires.
std::uint32_t crc32(const std::uint8_t* p, std::size_t n) {
  std::uint32_t crc = 0xffffffffu;
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // mixed in without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// ---- Files whose headers claim a large image ----

Bytes qoi_claiming(std::uint32_t size) {
  // The eight dots hold the places of width (offset 4) and height (offset 8). With the channel
  // count and colour space that makes a complete 14-byte header with no pixel data behind it.
  Bytes out = text("qoif........");
  put_be32(out, 4, size);
  put_be32(out, 8, size);
  out.push_back(4);
  out.push_back(0);
  return out;
}

Bytes hdr_claiming(std::uint32_t size) {
  // The file ends with the resolution line, so not one scanline follows the claim.
  return text("#?RADIANCE\n\n-Y " + std::to_string(size) + " +X " + std::to_string(size) + "\n");
}

Bytes pnm_claiming(std::uint32_t size) {
  // P3 is the plain-text form of the format; the text stops after the maximum value, before the
  // first sample.
  return text("P3 " + std::to_string(size) + " " + std::to_string(size) + " 255\n");
}

// A one-pixel PNG whose header says `size` x `size`, its checksum mended.
Bytes png_claiming(std::uint32_t size) {
  Bytes out = test::encode_png(1, 1, {255, 0, 0, 255});
  // The signature takes 8 bytes and the IHDR length and type 8 more, so width lies at 16 and
  // height at 20.
  put_be32(out, 16, size);
  put_be32(out, 20, size);
  // The chunk's checksum covers its type and 13 data bytes, 17 from offset 12, and is stored right
  // after them at 29. A stale one would make the PNG fail for its checksum instead of its size.
  put_be32(out, 29, crc32(out.data() + 12, 17));
  return out;
}

// An 8 x 8 JPEG whose frame header says `size` x `size`.
Bytes jpeg_claiming(std::uint16_t size) {
  Bytes out = test::encode_jpeg(8, 8, 10, 20, 30);
  // Finds the baseline frame header, marker ff c0. Two length bytes and the sample precision
  // follow the marker, so height starts at i + 5 and width at i + 7; 16384 is written as 40 00 in
  // both. The loop bound keeps i + 8 inside the file.
  for (std::size_t i = 0; i + 8 < out.size(); ++i) {
    if (out[i] == 0xff && out[i + 1] == 0xc0) {
      out[i + 5] = out[i + 7] = static_cast<std::uint8_t>(size >> 8);
      out[i + 6] = out[i + 8] = static_cast<std::uint8_t>(size);
      break;
    }
  }
  return out;
}

// A GIF of `frames` one-pixel images on a canvas of `size` x `size`.
Bytes gif_claiming(int size, int frames) {
  return test::encode_gif(size, size,
                          std::vector<GifImage>(static_cast<std::size_t>(frames), GifImage{0, 0, 1, 1, {0}}));
}

// An animated WebP of `frames` one-pixel frames on a canvas of `size` x `size`.
Bytes webp_claiming(std::uint32_t size, int frames) {
  Bytes still = test::encode_webp(1, 1, {255, 0, 0, 255});
  // The first 12 bytes are RIFF, the file size and WEBP; what remains can be placed in an
  // animation frame unchanged.
  Bytes frame_chunk(still.begin() + 12, still.end());  // the VP8L chunk
  Bytes body = text("WEBPVP8X");
  // The VP8X payload is 10 bytes: 4 of flags, then 3 for each canvas side.
  append_le(body, 10, 4);
  append_le(body, 0x02, 4);  // animated
  // WebP stores canvas sides less one, so 16384 goes in as 16383.
  append_le(body, size - 1, 3);
  append_le(body, size - 1, 3);
  body.insert(body.end(), {'A', 'N', 'I', 'M'});
  // The ANIM payload is 6 bytes: a 4-byte background colour and a 2-byte loop count, where 0 loops
  // for ever.
  append_le(body, 6, 4);
  append_le(body, 0, 4);
  append_le(body, 0, 2);
  for (int f = 0; f < frames; ++f) {
    body.insert(body.end(), {'A', 'N', 'M', 'F'});
    // A frame header takes 16 bytes, five 3-byte fields and one of flags, and the still image's
    // chunk counts towards the same payload.
    append_le(body, static_cast<std::uint32_t>(16 + frame_chunk.size()), 4);
    // This field and the next are the frame's x and y offsets, both 0.
    append_le(body, 0, 3);
    append_le(body, 0, 3);
    append_le(body, 0, 3);    // width 1
    append_le(body, 0, 3);    // height 1
    append_le(body, 100, 3);  // 100 ms
    body.push_back(0);
    body.insert(body.end(), frame_chunk.begin(), frame_chunk.end());
  }
  Bytes out = text("RIFF");
  // The RIFF size counts what comes after the size field itself, which is all of `body`, its WEBP
  // tag included.
  append_le(out, static_cast<std::uint32_t>(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// Decodes in a child process, which exits 0 when the decode failed with `error` while its peak
// memory grew by less than 64 MiB; it says what happened either way.
void expect_refused_cheaply(const std::function<DecodeResult()>& decode, const std::string& error) {
  // Peak memory is a high-water mark that does not fall when memory is freed, so each decode is
  // measured in a process of its own, and as the difference between two readings. _Exit ends the
  // child at once with the verdict as its code, and the parent checks only that code.
  EXPECT_EXIT(
      {
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        DecodeResult result = decode();
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        long grown_kib = after.ru_maxrss - before.ru_maxrss;
        bool refused = !result && result.error().find(error) != std::string::npos;
        std::fprintf(stderr, "%s; the peak grew by %ld KiB\n", result ? "decoded" : result.error().c_str(), grown_kib);
        std::_Exit(refused && grown_kib < 64 * 1024 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ImageBudget, TinyFilesClaimingLargeImagesAreRefusedBeforeAllocating) {
  // 16384 x 16384 is 268,435,456 pixels, or 1 GiB as RGBA, so allocating and filling them would go
  // far past the 64 MiB allowance. The text is only the start of the message, because the helper
  // searches for it inside the error.
  const std::string too_large = "The image is too large: 16384 x 16384 pixels";
  struct Case {
    const char* name;
    Bytes bytes;
    DetectedFormat format;
    std::string error;
  };
  // The 8000 x 8000 cases are expected to pass the default budget and fail on the length of their
  // data instead. Their RGBA pixels would take 256,000,000 bytes, so a decoder that allocated and
  // filled them first would miss the memory limit even with the right message.
  const Case cases[] = {
      {"HDR beyond the budget", hdr_claiming(16384), DetectedFormat::Hdr, too_large},
      {"HDR without its scanlines", hdr_claiming(8000), DetectedFormat::Hdr,
       "HDR pixel data is too short for its image size"},
      {"QOI beyond the budget", qoi_claiming(16384), DetectedFormat::Qoi, too_large},
      {"QOI without its data", qoi_claiming(8000), DetectedFormat::Qoi, "QOI data is too short for its image size"},
      {"PNM without its samples", pnm_claiming(8000), DetectedFormat::Pnm,
       "PNM raster is too short for its image size"},
      {"PNG beyond the budget", png_claiming(16384), DetectedFormat::Png, too_large},
      {"PNG without its image data", png_claiming(8000), DetectedFormat::Png,
       "PNG image data is too short for its image size"},
      {"JPEG beyond the budget", jpeg_claiming(16384), DetectedFormat::Jpeg, too_large},
      {"JPEG without its scans", jpeg_claiming(8000), DetectedFormat::Jpeg,
       "JPEG data is too short for its image size"},
      {"GIF canvas beyond the budget", gif_claiming(16384, 1), DetectedFormat::Gif, too_large},
  };
  for (const Case& c : cases) {
    // Names the table row in a failure, since every row fails at the same place in the helper.
    SCOPED_TRACE(c.name);
    expect_refused_cheaply([&] { return decode_still(c.bytes, c.format); }, c.error);
  }
}

TEST(ImageBudget, AnimationsStopAtTheBudgetForAllTheirFrames) {
  // Canvases beyond the default budget, however few their frames.
  expect_refused_cheaply([] { return decode_gif(gif_claiming(16384, 3)); }, "The image is too large: 16384 x 16384");
  expect_refused_cheaply([] { return decode_webp(webp_claiming(16384, 1)); }, "The image is too large: 16384 x 16384");
  // Under 16 MiB one 2000 x 2000 frame fits and a second does not.
  const DecodeBudget budget{std::uint64_t{1} << 22, std::uint64_t{1} << 24};
  // 2000 x 2000 is 4,000,000 pixels, under the 4,194,304 allowed, so the refusals below come from
  // the byte limit: one frame takes 16,000,000 of 16,777,216 bytes.
  const std::string too_many = "The animation is too large: ";
  // The GIF decoder counts images as it meets them, so it stops at the second of three and names 2
  // frames.
  expect_refused_cheaply([&] { return decode_gif(gif_claiming(2000, 3), budget); },
                         too_many + "2 frames of 2000 x 2000");
  // The WebP decoder takes the frame count from the container before decoding, so it names all 3
  // at once.
  expect_refused_cheaply([&] { return decode_webp(webp_claiming(2000, 3), budget); },
                         too_many + "3 frames of 2000 x 2000");
  EXPECT_EQ(decode_gif(gif_claiming(2000, 1), budget)->size(), 1u);
}

TEST(ImageBudget, ABudgetNamesWhatItRefuses) {
  // 64 x 64 is 4096 pixels: refused at a limit of 1000 and accepted below at exactly 4096, which
  // shows that the limit is inclusive.
  Bytes png = test::encode_png(64, 64, Bytes(64 * 64 * 4, 200));
  DecodeResult small = decode_still(png, DetectedFormat::Png, DecodeBudget{1000, 1 << 20});
  ASSERT_FALSE(small.has_value());
  EXPECT_EQ(small.error(), "The image is too large: 64 x 64 pixels, more than the 1000 an image may have");
  ASSERT_TRUE(decode_still(png, DetectedFormat::Png, DecodeBudget{4096, 1 << 20}).has_value());

  Bytes gif = test::encode_gif({10, 10, 10});
  // A 2 x 2 frame takes 16 bytes, so 32 bytes hold two frames and the third is refused; the 48
  // bytes given below hold exactly three.
  DecodeResult frames = decode_gif(gif, DecodeBudget{1000, 2 * 2 * 4 * 2});
  ASSERT_FALSE(frames.has_value());
  EXPECT_EQ(frames.error(),
            "The animation is too large: 3 frames of 2 x 2 pixels take more than the 32 bytes an image may take");
  EXPECT_EQ(decode_gif(gif, DecodeBudget{1000, 2 * 2 * 4 * 3})->size(), 3u);
}

// ---- GIF composition ----

std::array<std::uint8_t, 4> pixel(const ImageFrame& frame, std::uint32_t x, std::uint32_t y) {
  // Rows are packed without padding, four bytes a pixel; `x` and `y` must lie inside the frame.
  const std::uint8_t* p = &frame.pixels[(std::size_t{y} * frame.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST(GifDecoding, FramesAreComposedWithTheDisposalOfThoseBefore) {
  constexpr std::array<std::uint8_t, 4> red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
      clear{0, 0, 0, 0};
  // Each image is its left, top, width, height and palette indices. Here index 0 is red, 1 green
  // and 2 blue.
  GifImage all_red{0, 0, 4, 1, {0, 0, 0, 0}};
  GifImage undone{1, 0, 1, 1, {1}};
  undone.disposal = DISPOSE_PREVIOUS;
  GifImage cleared{2, 0, 1, 1, {2}};
  cleared.disposal = DISPOSE_BACKGROUND;
  // Covers x = 2 and 3. Index 3 is made transparent below, so only the green pixel at x = 3 is
  // painted.
  GifImage partly_transparent{2, 0, 2, 1, {3, 1}};
  partly_transparent.transparent = 3;
  DecodeResult frames = decode_gif(test::encode_gif(4, 1, {all_red, undone, cleared, partly_transparent}));
  ASSERT_TRUE(frames.has_value()) << frames.error();
  ASSERT_EQ(frames->size(), 4u);
  using Row = std::array<std::array<std::uint8_t, 4>, 4>;
  auto row = [&](std::size_t f) {
    const ImageFrame& frame = (*frames)[f];
    return Row{pixel(frame, 0, 0), pixel(frame, 1, 0), pixel(frame, 2, 0), pixel(frame, 3, 0)};
  };
  EXPECT_EQ(row(0), (Row{red, red, red, red}));
  EXPECT_EQ(row(1), (Row{red, green, red, red}));
  EXPECT_EQ(row(2), (Row{red, red, blue, red}));  // the green pixel was undone
  // The blue pixel was cleared after its frame was taken, and the transparent index leaves that
  // hole showing at x = 2.
  EXPECT_EQ(row(3), (Row{red, red, clear, green}));
}

TEST(GifDecoding, AFrameOffTheCanvasChangesNothing) {
  GifImage red{0, 0, 2, 1, {0, 0}};
  // On a 2 x 1 canvas this image at x = 5 clips to an empty rectangle, as does the next one at y =
  // 3. Their disposals must then save, restore and clear nothing, or they would touch memory
  // beyond the canvas.
  GifImage off{5, 0, 1, 1, {1}};
  off.disposal = DISPOSE_PREVIOUS;
  GifImage gone{0, 3, 1, 1, {2}};
  gone.disposal = DISPOSE_BACKGROUND;
  DecodeResult frames = decode_gif(test::encode_gif(2, 1, {red, off, gone, red}));
  ASSERT_TRUE(frames.has_value()) << frames.error();
  ASSERT_EQ(frames->size(), 4u);
  for (const ImageFrame& frame : *frames) EXPECT_EQ(pixel(frame, 1, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
}

TEST(GifDecoding, InterlacedRowsLandInTheirPlaces) {
  // The check below expects row y to hold the colour of indices[y]. Were the rows taken in stored
  // order instead, an interlaced file would give rows 0, 8, 4, 2, 6, 1, 3, 5, 7, 9 and the second
  // row would already be wrong.
  GifImage image{0, 0, 1, 10, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1}};
  image.interlace = true;
  DecodeResult frames = decode_still(test::encode_gif(1, 10, {image}), DetectedFormat::Gif);
  ASSERT_TRUE(frames.has_value()) << frames.error();
  const std::array<std::uint8_t, 4> colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {0, 0, 0, 255}};
  for (std::uint32_t y = 0; y < 10; ++y) EXPECT_EQ(pixel(frames->front(), 0, y), colours[image.indices[y]]) << y;
}

// ---- OpenEXR data windows ----

class MemoryOut final : public Imf::OStream {
 public:
  MemoryOut() : Imf::OStream("memory") {}
  void write(const char c[], int n) override {
    // Grows only when a write passes the end. The library seeks back to fill in its line offset
    // table, and that rewrite must leave the later bytes alone.
    if (bytes.size() < at + static_cast<std::size_t>(n)) bytes.resize(at + static_cast<std::size_t>(n));
    std::memcpy(bytes.data() + at, c, static_cast<std::size_t>(n));
    at += static_cast<std::size_t>(n);
  }
  std::uint64_t tellp() override { return at; }
  void seekp(std::uint64_t pos) override { at = pos; }
  Bytes bytes;
  std::size_t at = 0;
};

// A 2 x 2 image whose data window starts at (x, y) inside a display window of `display` at the
// origin.
Bytes exr_with_data_window(int x, int y, int display) {
  MemoryOut out;
  // Both corners of a box are inclusive, so a display of 10 runs from 0 to 9 and x to x + 1 is two
  // pixels.
  Imf::Header header(Imath::Box2i({0, 0}, {display - 1, display - 1}), Imath::Box2i({x, y}, {x + 1, y + 1}));
  std::vector<Imf::Rgba> pixels(4, Imf::Rgba(0.5f, 0.5f, 0.5f, 1.0f));
  {
    // The writer's destructor completes the file, so the scope has to end before the bytes are
    // returned.
    Imf::RgbaOutputFile file(out, header, Imf::WRITE_RGBA);
    // The library finds pixel (px, py) at base + px + py * 2. Moving the base back by x + 2y puts
    // the window's first pixel on pixels[0]; for (3, 5) that is 13 places.
    file.setFrameBuffer(pixels.data() - x - static_cast<std::ptrdiff_t>(y) * 2, 1, 2);
    file.writePixels(2);
  }
  return out.bytes;
}

TEST(ExrDataWindow, AWindowInsideTheImageDecodesAndOneOutsideIsRefused) {
  DecodeResult inside = decode_exr(exr_with_data_window(3, 5, 10));
  ASSERT_TRUE(inside.has_value()) << inside.error();
  // The frame has the size of the data window, 2, not that of the display window, 10.
  EXPECT_EQ(inside->front().width, 2u);
  // 0.5 * 255 is 127.5, which rounds up to 128.
  EXPECT_EQ(pixel(inside->front(), 1, 1), (std::array<std::uint8_t, 4>{128, 128, 128, 255}));

  // Far from the origin: addressing its frame buffer from (0, 0) would overflow a pointer.
  DecodeResult far = decode_exr(exr_with_data_window(1000000000, 1000000000, 10));
  ASSERT_FALSE(far.has_value());
  EXPECT_EQ(far.error(), "OpenEXR data window lies outside the image");
}

}  // namespace
}  // namespace dore
