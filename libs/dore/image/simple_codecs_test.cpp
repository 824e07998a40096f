/*
 * Builds tiny image files in memory, runs them through the resource loader and checks either the
 * exact pixels or the kind of error. The byte helpers assemble headers and bodies, which the two
 * case tables combine into whole files. Both tests go through load, so format sniffing and channel
 * reordering are exercised along with the decoders.
 */
#include "dore/image/simple_codecs.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "dore/image/image_loader.h"

namespace dore {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A string literal passed as the header ends at its first zero byte, so binary data that may hold
// zeros goes in body.
Bytes join(std::string_view header, Bytes body = {}) {
  Bytes out(header.begin(), header.end());
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes be32(std::uint32_t v) {
  return {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}

// Wraps ops in a 14-byte header, for an image one row high, and the end marker of seven zeros and
// a one. The ops have to cover width pixels by themselves.
Bytes qoi(std::uint32_t width, std::uint8_t channels, Bytes ops) {
  Bytes out = join("qoif");
  for (Bytes part : {be32(width), be32(1), Bytes{channels, 0}, ops, Bytes{0, 0, 0, 0, 0, 0, 0, 1}}) {
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

Bytes le32(std::uint32_t v) {
  return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}

// A DDS texture of one row holding one 4 × 4 block.
Bytes dds(std::uint32_t width, std::string_view fourcc, Bytes block) {
  Bytes out(128);
  // Overwrites bytes in place without growing out, so each field has to fit inside the 128 bytes
  // allocated above.
  auto put = [&](std::size_t at, Bytes value) { std::copy(value.begin(), value.end(), out.begin() + at); };
  put(0, join("DDS "));
  put(4, le32(124));
  put(12, le32(1));
  put(16, le32(width));
  put(76, le32(32));
  put(80, le32(0x4));
  put(84, join(fourcc));
  out.insert(out.end(), block.begin(), block.end());
  return out;
}

// Files of each format go through the resource loader: sniffed, decoded, turned into B, G, R, A.
ImageLoadResult load(Bytes bytes) {
  // One renderer is built on the first call and shared by every later one.
  static SvgRenderer svg(std::make_shared<NoAssets>());
  return decode_resource_bytes(std::move(bytes), svg);
}

TEST(SimpleCodecs, EachFormatDecodesToItsPixels) {
  struct Case {
    const char* name;
    Bytes file;
    std::uint32_t width;
    Bytes bgra;
  };
  // Alpha stays straight, so the PAM pixel 10, 20, 30, 40 becomes 30, 20, 10, 40 with no
  // premultiplying. In the QOI case the index op 0x0c names slot 12, since (10 * 3 + 20 * 5 + 30 *
  // 7 + 40 * 11) mod 64 is 12. In the DXT5 case, alpha end points 255 and 0 with index 2 give 6 *
  // 255 / 7, cut to 218.
  std::vector<Case> cases = {
      {"text bitmap", join("P1\n# a comment\n2 1\n1 0\n"), 2, {0, 0, 0, 255, 255, 255, 255, 255}},
      {"packed bitmap", join("P4 3 1\n", {0b10100000}), 3, {0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255}},
      {"text graymap", join("P2 2 1 15\n15 0\n"), 2, {255, 255, 255, 255, 0, 0, 0, 255}},
      {"text pixmap", join("P3 1 1 255 10 20 30\n"), 1, {30, 20, 10, 255}},
      {"16-bit graymap", join("P5 1 1 65535\n", {0x80, 0x00}), 1, {128, 128, 128, 255}},
      {"pixmap", join("P6 1 1 255\n", {10, 20, 30}), 1, {30, 20, 10, 255}},
      {"arbitrary map",
       join("P7\nWIDTH 1\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", {10, 20, 30, 40}),
       1,
       {30, 20, 10, 40}},
      {"farbfeld",
       join("farbfeld",
            [] {
              Bytes b = be32(1);
              // The height, then four big-endian 16-bit samples; 0x8080 scales to 128, and the
              // colour survives the zero alpha.
              for (Bytes part : {be32(1), Bytes{0xff, 0xff, 0x00, 0x00, 0x80, 0x80, 0x00, 0x00}})
                b.insert(b.end(), part.begin(), part.end());
              return b;
            }()),
       1,
       {128, 0, 255, 0}},
      // RGBA, a run of one, a diff (+1, -1, 0), the index of the first colour, a luma step of +2.
      {"qoi", qoi(5, 4, {0xff, 10, 20, 30, 40, 0xc0, 0x76, 0x0c, 0xa2, 0x88}), 5, {30, 20, 10, 40, 30, 20, 10,
                                                                                   40, 30, 19, 11, 40, 30, 20,
                                                                                   10, 40, 32, 22, 12, 40}},
      {"qoi without alpha", qoi(1, 3, {0xfe, 1, 2, 3}), 1, {3, 2, 1, 255}},
      // (128, 64, 0) at exponent 129 is (1.0, 0.5, 0); (1, 1, 1, 1) repeats the previous pixel.
      {"flat hdr",
       join("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 2\n", {128, 64, 0, 129, 1, 1, 1, 1}),
       2,
       {0, 128, 255, 255, 0, 128, 255, 255}},
      {"run-length hdr", join("#?RADIANCE\n\n-Y 1 +X 8\n", {2, 2, 0, 8, 136, 128, 136, 64, 136, 0, 136, 129}), 8,
       [] {
         Bytes row;
         // The scanline header 2, 2, 0, 8 gives the width; each 136 then starts a run of 136 - 128
         // = 8 equal bytes for one channel, so all eight pixels match.
         for (int i = 0; i < 8; ++i) row.insert(row.end(), {0, 128, 255, 255});
         return row;
       }()},
      // Red and blue end points; the row's indices are 0, 1, 2, 3.
      {"dxt1",
       dds(4, "DXT1", {0x00, 0xf8, 0x1f, 0x00, 0xe4, 0, 0, 0}),
       4,
       {0, 0, 255, 255, 255, 0, 0, 255, 85, 0, 170, 255, 170, 0, 85, 255}},
      // End points in the other order: the half-way colour and a transparent entry.
      {"dxt1 with transparency",
       dds(2, "DXT1", {0x1f, 0x00, 0x00, 0xf8, 0x0e, 0, 0, 0}),
       2,
       {127, 0, 127, 255, 0, 0, 0, 0}},
      {"dxt3",
       dds(3, "DXT3", {0x0f, 0x08, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0, 0, 0, 0, 0, 0}),
       3,
       {255, 255, 255, 255, 255, 255, 255, 0, 255, 255, 255, 136}},
      {"dxt5",
       dds(3, "DXT5", {255, 0, 0x88, 0, 0, 0, 0, 0, 0xff, 0xff, 0, 0, 0, 0, 0, 0}),
       3,
       {255, 255, 255, 255, 255, 255, 255, 0, 255, 255, 255, 218}},
  };
  for (const Case& c : cases) {
    auto image = load(c.file);
    // A failed decode ends the test here, because the checks below dereference the result.
    ASSERT_TRUE(image) << c.name << ": " << image.error().display();
    EXPECT_EQ((*image)->size(0), (Size<std::uint32_t>{c.width, 1})) << c.name;
    EXPECT_EQ(Bytes((*image)->pixels(0).begin(), (*image)->pixels(0).end()), c.bgra) << c.name;
    EXPECT_EQ((*image)->scale_factor(), 1.0f) << c.name;
  }
}

TEST(SimpleCodecs, MalformedFilesAreDecodeErrors) {
  struct Case {
    const char* name;
    Bytes file;
  };
  std::vector<Case> cases = {
      {"truncated pixmap", join("P6 2 2 255\n", {1, 2, 3})},
      {"sample above the maximum", join("P2 1 1 7\n9\n")},
      {"zero maximum", join("P2 1 1 0\n0\n")},
      {"pam without end", join("P7\nWIDTH 1\nHEIGHT 1\n")},
      {"truncated farbfeld", join("farbfeld", {0, 0, 0, 2, 0, 0, 0, 2, 1})},
      {"truncated qoi",
       [] {
         Bytes b = qoi(3, 4, {0xff, 1, 2, 3, 4});
         // Keeps the header and three of the five bytes of the RGBA op, so the data ends inside a
         // pixel.
         b.resize(14 + 3);
         return b;
       }()},
      {"qoi of two channels", qoi(1, 2, {0xfe, 1, 2, 3})},
      {"hdr turned sideways", join("#?RADIANCE\n\n+X 1 -Y 1\n", {1, 1, 1, 1})},
      {"truncated hdr", join("#?RADIANCE\n\n-Y 2 +X 1\n", {128, 64, 0, 129})},
      {"hdr of zero size", join("#?RADIANCE\n\n-Y 0 +X 0\n")},
      {"dds with a bad header", join("DDS ", Bytes(124))},
      {"uncompressed dds", dds(4, "    ", Bytes(64))},
      {"truncated dds", dds(4, "DXT5", Bytes(15))},
  };
  for (const Case& c : cases) {
    auto image = load(c.file);
    ASSERT_FALSE(image) << c.name;
    // Failing is not enough: the error has to be of the Decode kind, so each input keeps its
    // format's signature.
    EXPECT_TRUE(image.error().get_if<image_load_error::Decode>()) << c.name << ": " << image.error().display();
  }
}

}  // namespace
}  // namespace dore
