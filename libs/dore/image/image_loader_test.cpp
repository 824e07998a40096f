/*
 * Checks the decoding path byte by byte and then the same loaders driven through an App. Fixtures
 * come from the codec libraries or are laid out by hand, so the expected pixels are known in
 * advance and compared in B, G, R, A order. The decoding tests call the synchronous functions with
 * one shared SVG renderer. The loading tests replace the asset source and the HTTP client with
 * stubs, spawn the loader's task and run the test dispatcher until it is parked, so no test waits
 * on a real network.
 */
#include "dore/image/image_loader.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tiffio.h>

#include "dore/app/app.h"
#include "dore/image/asset_logger.h"
#include "dore/image/asset_source.h"
#include "dore/image/image_codecs.h"
#include "dore/test_support/encoded_images.h"
#include "dore/test_support/test_platform.h"
#include "http-client/http_client/http_client.h"
#include "xlog/log/log.h"

namespace dore {
namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- Encoders of the same libraries ----

using test::encode_gif;
using test::encode_jpeg;
using test::encode_png;
using test::encode_webp;

Bytes read_all(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// libtiff writes to a path here, so the directory of `path` must exist already; `rgba` must hold
// width × height × 4 bytes.
Bytes encode_tiff(const std::filesystem::path& path, const Bytes& rgba, std::uint32_t width, std::uint32_t height) {
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // RGB accounts for three of the four samples, so the fourth has to be declared; unassociated
  // alpha means the colours are stored straight, not premultiplied.
  std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
  TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
  for (std::uint32_t y = 0; y < height; ++y) {
    TIFFWriteScanline(tiff, const_cast<std::uint8_t*>(rgba.data() + y * width * 4), y, 0);
  }
  // Closing writes out what libtiff still holds, so reading the file back has to wait for it.
  TIFFClose(tiff);
  return read_all(path);
}

// A 2 × 1 bottom-up 24-bit BMP: blue, then white.
Bytes bmp_fixture() {
  // A 14-byte file header and a 40-byte info header make 54; two 3-byte pixels make 6, padded to a
  // multiple of four, 8.
  Bytes b(54 + 8, 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<std::uint32_t>(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, 2);
  put32(22, 1);
  b[26] = 1;
  b[28] = 24;
  std::uint8_t pixels[] = {255, 0, 0, 255, 255, 255, 0, 0};  // B, G, R per pixel, row padded to 8
  std::copy(std::begin(pixels), std::end(pixels), b.begin() + 54);
  return b;
}

// An icon file with one image.
Bytes ico_of(const Bytes& image, std::uint8_t width, std::uint8_t height, std::uint16_t bits) {
  // The 6-byte directory header and the start of the single 16-byte entry; the image's size and
  // its offset, 6 + 16 = 22, follow. The bit count is written in one byte, so `bits` has to stay
  // below 256.
  Bytes b = {0, 0, 1, 0, 1, 0, width, height, 0, 0, 1, 0, static_cast<std::uint8_t>(bits), 0};
  std::uint32_t size = static_cast<std::uint32_t>(image.size());
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(22u >> (8 * i)));
  b.insert(b.end(), image.begin(), image.end());
  return b;
}

// A 2 × 1 24-bit icon bitmap, green then red, whose AND mask hides the first pixel.
Bytes ico_dib_fixture() {
  Bytes dib(40, 0);
  dib[0] = 40;
  dib[4] = 2;
  dib[8] = 2;  // twice the height: colour rows and mask rows
  dib[12] = 1;
  dib[14] = 24;
  Bytes colours = {0, 255, 0, 0, 0, 255, 0, 0};  // B, G, R per pixel, padded to 8
  // One bit per pixel, highest bit first, padded to four bytes: 0x80 marks pixel 0 as transparent
  // and leaves pixel 1 visible.
  Bytes mask = {0x80, 0, 0, 0};
  dib.insert(dib.end(), colours.begin(), colours.end());
  dib.insert(dib.end(), mask.begin(), mask.end());
  return ico_of(dib, 2, 1, 24);
}

Bytes text_bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

const SvgRenderer& renderer() {
  static SvgRenderer svg(std::make_shared<NoAssets>());
  return svg;
}

ImageLoadResult decode(Bytes bytes) { return decode_resource_bytes(std::move(bytes), renderer()); }

// ---- Decoding ----

TEST(ImageDecoding, PngGivesOneBgraFrameAtScaleOne) {
  auto image = decode(encode_png(2, 1, {0xff, 0x00, 0x00, 0xff, 10, 20, 30, 255}));
  ASSERT_TRUE(image) << image.error().display();
  ASSERT_EQ((*image)->frame_count(), 1u);
  EXPECT_EQ((*image)->size(0), (Size<std::uint32_t>{2, 1}));
  EXPECT_EQ(Bytes((*image)->pixels(0).begin(), (*image)->pixels(0).end()), (Bytes{0, 0, 0xff, 0xff, 30, 20, 10, 255}));
  EXPECT_EQ((*image)->delay(0), (FrameDelay{0, 1}));
  EXPECT_EQ((*image)->scale_factor(), 1.0f);
}

TEST(ImageDecoding, EachRasterFormatDecodesToItsPixels) {
  // The process id keeps test processes that run at once out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("dore-image-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  Bytes opaque = {200, 100, 50, 255, 200, 100, 50, 255};
  struct Case {
    const char* name;
    Bytes bytes;
    std::array<int, 4> first_bgra;
    // Largest difference allowed per byte; above 0 only for JPEG, whose compression is lossy.
    int tolerance;
  };
  std::vector<Case> cases = {
      {"jpeg", encode_jpeg(8, 8, 200, 100, 50), {50, 100, 200, 255}, 3},
      {"webp", encode_webp(2, 1, {200, 100, 50, 128, 1, 2, 3, 4}), {50, 100, 200, 128}, 0},
      {"tiff", encode_tiff(dir / "a.tif", {200, 100, 50, 255, 9, 9, 9, 255}, 2, 1), {50, 100, 200, 255}, 0},
      {"bmp", bmp_fixture(), {255, 0, 0, 255}, 0},
      {"gif", encode_gif({5}), {0, 0, 255, 255}, 0},
      {"ico with png", ico_of(encode_png(1, 1, {200, 100, 50, 77}), 1, 1, 32), {50, 100, 200, 77}, 0},
  };
  for (const Case& c : cases) {
    auto image = decode(c.bytes);
    ASSERT_TRUE(image) << c.name << ": " << image.error().display();
    auto pixels = (*image)->pixels(0);
    ASSERT_GE(pixels.size(), 4u) << c.name;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(pixels[i], c.first_bgra[i], c.tolerance) << c.name << " byte " << i;
  }
  // The table looks at the first pixel only. Checking all 8 bytes of the 2 × 1 image shows that
  // the row's two padding bytes are dropped.
  auto bmp = decode(bmp_fixture());
  ASSERT_TRUE(bmp);
  EXPECT_EQ(Bytes((*bmp)->pixels(0).begin(), (*bmp)->pixels(0).end()), (Bytes{255, 0, 0, 255, 255, 255, 255, 255}));
  auto ico = decode(ico_dib_fixture());
  ASSERT_TRUE(ico) << ico.error().display();
  EXPECT_EQ(Bytes((*ico)->pixels(0).begin(), (*ico)->pixels(0).end()), (Bytes{0, 255, 0, 0, 0, 0, 255, 255}));
  std::filesystem::remove_all(dir);
}

TEST(ImageDecoding, AnimatedGifKeepsEveryFrameWithItsDelay) {
  // GIF stores delays in hundredths of a second, so 10, 20 and 7 become 100, 200 and 70
  // milliseconds.
  auto image = decode(encode_gif({10, 20, 7}));
  ASSERT_TRUE(image) << image.error().display();
  ASSERT_EQ((*image)->frame_count(), 3u);
  EXPECT_EQ((*image)->delay(0), (FrameDelay{100, 1}));
  EXPECT_EQ((*image)->delay(1), (FrameDelay{200, 1}));
  EXPECT_EQ((*image)->delay(2), (FrameDelay{70, 1}));
  // Frame 1 is green, frame 2 blue: B, G, R, A.
  EXPECT_EQ(Bytes((*image)->pixels(1).begin(), (*image)->pixels(1).begin() + 4), (Bytes{0, 255, 0, 255}));
  EXPECT_EQ(Bytes((*image)->pixels(2).begin(), (*image)->pixels(2).begin() + 4), (Bytes{255, 0, 0, 255}));
}

TEST(ImageDecoding, EveryImageGetsItsOwnId) {
  // Equal bytes still give two ids, because the id counts built images and does not depend on
  // content.
  Bytes png = encode_png(1, 1, {1, 2, 3, 4});
  auto a = decode(png);
  auto b = decode(png);
  ASSERT_TRUE(a && b);
  EXPECT_NE((*a)->id(), (*b)->id());
}

TEST(ImageDecoding, SvgIsRasterisedAtTwiceItsSizeWithStraightAlpha) {
  auto image = decode(text_bytes(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2"><rect width="4" height="2" fill="#ff0000" fill-opacity="0.5"/></svg>)"));
  ASSERT_TRUE(image) << image.error().display();
  EXPECT_EQ((*image)->scale_factor(), 2.0f);
  EXPECT_EQ((*image)->size(0), (Size<std::uint32_t>{8, 4}));
  auto pixels = (*image)->pixels(0);
  EXPECT_EQ(pixels[0], 0);
  EXPECT_EQ(pixels[1], 0);
  // Half-transparent red is about 0x80 when premultiplied; dividing by the alpha brings it back to
  // 255. The tolerance leaves room for rounding in the rasteriser.
  EXPECT_NEAR(pixels[2], 255, 2);
  EXPECT_NEAR(pixels[3], 0x80, 1);
}

TEST(ImageDecoding, FailuresNameTheirKind) {
  Bytes broken_png = encode_png(1, 1, {1, 2, 3, 4});
  // The signature takes 8 bytes and the IHDR chunk 25, so 30 bytes end inside that chunk's
  // checksum: still recognised as PNG, but not decodable.
  broken_png.resize(30);
  struct Case {
    const char* name;
    Bytes bytes;
    std::string prefix;
  };
  // The prefix shows which path failed: bytes with a known signature report an image error, and
  // the rest fail in the SVG fallback.
  std::vector<Case> cases = {
      {"truncated png", broken_png, "image error: "},
      {"plain text", text_bytes("hello, this is not an image"), "svg error: "},
      {"zero-width svg", text_bytes(R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="10"/>)"),
       "svg error: "},
      {"broken exr", text_bytes("\x76\x2f\x31\x01 rest"), "image error: "},
  };
  for (const Case& c : cases) {
    auto image = decode(c.bytes);
    ASSERT_FALSE(image) << c.name;
    EXPECT_EQ(image.error().display().rfind(c.prefix, 0), 0u) << c.name << ": " << image.error().display();
  }
  EXPECT_TRUE(decode(text_bytes("plain")).error().get_if<image_load_error::Svg>());
}

TEST(ImageDecoding, EncodedBytesDecodeByTheirDeclaredFormat) {
  Bytes svg = text_bytes(R"(<svg xmlns="http://www.w3.org/2000/svg" width="3" height="5"/>)");
  auto image = decode_encoded_image(EncodedImage(EncodedFormat::Svg, svg), renderer());
  ASSERT_TRUE(image) << image.error().display();
  EXPECT_EQ((*image)->size(0), (Size<std::uint32_t>{6, 10}));
  EXPECT_EQ((*image)->scale_factor(), 2.0f);
  // Declared as PNG, given JPEG bytes: no sniffing.
  auto wrong = decode_encoded_image(EncodedImage(EncodedFormat::Png, encode_jpeg(2, 2, 1, 2, 3)), renderer());
  ASSERT_FALSE(wrong);
  EXPECT_TRUE(wrong.error().get_if<image_load_error::Decode>());
  // The id hashes the bytes alone, so the declared format makes no difference to it.
  EXPECT_EQ(EncodedImage(EncodedFormat::Png, {1, 2}).id, EncodedImage(EncodedFormat::Gif, {1, 2}).id);
}

TEST(PixelConversion, SwapsAndUnpremultiplies) {
  Bytes rgba = {10, 20, 30, 255};
  swap_r_and_b(rgba);
  EXPECT_EQ(rgba, (Bytes{30, 20, 10, 255}));
  // With alpha 0x80, red becomes 0x80 × 255 / 0x80 = 255 and moves to the third byte. The pixel
  // with alpha 0 has nothing to divide by and keeps its colour bytes.
  Bytes premultiplied = {0x80, 0, 0, 0x80, 9, 9, 9, 0};
  ASSERT_TRUE(swap_r_and_b_unpremultiply(premultiplied));
  EXPECT_EQ(premultiplied, (Bytes{0, 0, 0xff, 0x80, 9, 9, 9, 0}));
  Bytes odd = {1, 2, 3};
  EXPECT_EQ(swap_r_and_b_unpremultiply(odd).error().message(), "swap_r_and_b_pa color must be a multiple of 4");
}

TEST(ImageFormats, FrameworkFormatOfDetectedFormat) {
  EXPECT_EQ(*encoded_format_from_detected(DetectedFormat::WebP), EncodedFormat::Webp);
  EXPECT_EQ(encoded_format_name(*encoded_format_from_detected(DetectedFormat::WebP)), "Webp");
  // An icon can be decoded but has no counterpart among the formats a caller may declare, so the
  // conversion fails instead of picking a near one.
  EXPECT_EQ(encoded_format_from_detected(DetectedFormat::Ico).error().message(), "image format unsupported: Ico");
  EXPECT_EQ(encoded_format_from_detected(DetectedFormat::Tga).error().message(), "image format unsupported: Tga");
  EXPECT_EQ(sniff_format(encode_gif({1})), DetectedFormat::Gif);
  EXPECT_EQ(sniff_format(text_bytes("<svg/>")), std::nullopt);
}

TEST(ImageResources, TextNamesAnAddressOrAnAsset) {
  EXPECT_TRUE(std::holds_alternative<resource::Uri>(Resource::from_text("https://example.com/a.png").value));
  EXPECT_TRUE(std::holds_alternative<resource::Embedded>(Resource::from_text("icons/a.svg").value));
  // The same text as a file and as an asset hashes apart, because the hash mixes in the kind of
  // source.
  EXPECT_NE(Resource::file("a").hash(), Resource::embedded("a").hash());
}

TEST(HttpErrorBody, FirstLineWithoutTrailingSpace) {
  EXPECT_EQ(first_line_of_body("Not Found\r\nsecond line"), "Not Found");
  EXPECT_EQ(first_line_of_body("gone  \t"), "gone");
  EXPECT_EQ(first_line_of_body("bad \xff byte"), "bad \xef\xbf\xbd byte");
}

// ---- Loading through the App ----

struct StubAssets final : AssetSource {
  vara::Result<std::optional<AssetBytes>> load(std::string_view path) const override {
    if (path == "broken") return vara::fail("disk on fire");
    if (path == "icon.png") return AssetBytes::owned(encode_png(1, 1, {255, 0, 0, 255}));
    return std::nullopt;
  }
};

// Answers every request with a fixed status and body.
struct FixedReplyClient final : http_client::HttpClient {
  std::uint16_t status;
  std::string body;
  FixedReplyClient(std::uint16_t status, std::string body) : status(status), body(std::move(body)) {}
  scheduler::Task<http_client::SendResult> send(http_client::Request) override {
    http_client::Response response;
    response.status = status;
    response.body = http_client::HttpBody::bytes(body);
    co_return response;
  }
};

struct LoaderFixture {
  std::shared_ptr<test::TestPlatform> platform = std::make_shared<test::TestPlatform>();
  // Declared after `platform`, because members are initialised in this order and the App is
  // created from it.
  std::shared_ptr<App> app = App::create(platform);

  // Set the asset source and HTTP client on the App before calling this, as the loader captures
  // what it needs when it is called. The dispatcher is then driven by hand, after which the result
  // has to be ready to take.
  ImageLoadResult load(Resource resource) {
    auto task = app->background_executor().spawn(ImageAssetLoader::load(std::move(resource), *app));
    platform->dispatcher().run_until_parked();
    EXPECT_TRUE(task.is_ready());
    return std::move(task).take_ready();
  }
};

TEST(ImageAssetLoading, ErrorsCarryTheirTexts) {
  LoaderFixture f;
  f.app->set_asset_source(std::make_shared<StubAssets>());
  // Only the first line of this body belongs in the message; the blank line and `more` have to be
  // cut.
  f.app->set_http_client(std::make_shared<FixedReplyClient>(404, "Not Found\r\n\r\nmore"));
  EXPECT_EQ(f.load(Resource::uri("https://img.test/a.png")).error().display(),
            "unexpected http status for https://img.test/a.png: 404, body: Not Found");
  EXPECT_EQ(f.load(Resource::embedded("missing.png")).error().display(),
            "asset error: Embedded resource not found: missing.png");
  // The source's own error text does not show: a failed lookup reads the same as a missing asset.
  EXPECT_EQ(f.load(Resource::embedded("broken")).error().display(), "asset error: Embedded resource not found: broken");
  EXPECT_EQ(f.load(Resource::file("/nonexistent/dir/a.png")).error().display(), "IO error: No such file or directory");
}

TEST(ImageAssetLoading, LoadsFromEachSource) {
  LoaderFixture f;
  f.app->set_asset_source(std::make_shared<StubAssets>());
  f.app->set_http_client(std::make_shared<FixedReplyClient>(200, [] {
    // 3 × 2 pixels at 4 bytes each need 24 bytes. The string is built from iterators, so zero
    // bytes in the PNG do not end it.
    Bytes png = encode_png(3, 2, Bytes(24, 7));
    return std::string(png.begin(), png.end());
  }()));
  auto fetched = f.load(Resource::uri("https://img.test/a.png"));
  ASSERT_TRUE(fetched) << fetched.error().display();
  EXPECT_EQ((*fetched)->size(0), (Size<std::uint32_t>{3, 2}));
  auto embedded = f.load(Resource::embedded("icon.png"));
  ASSERT_TRUE(embedded) << embedded.error().display();
  EXPECT_EQ((*embedded)->pixels(0)[2], 255);

  auto path = std::filesystem::temp_directory_path() / ("dore-icon-" + std::to_string(::getpid()) + ".svg");
  // The temporary stream closes at the end of the statement, so the whole text is written before
  // the load starts.
  std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="6"/>)";
  auto file = f.load(Resource::file(path.string()));
  // Removed before the assertions, so that a failed one cannot leave the file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(file) << file.error().display();
  // Shown at its intrinsic size: 20 × 12 pixels at scale factor 2.
  EXPECT_EQ((*file)->size(0), (Size<std::uint32_t>{20, 12}));
  EXPECT_EQ((*file)->scale_factor(), 2.0f);
}

struct LinesSink final : xlog::Sink {
  std::vector<std::string> lines;
  void write_line(std::string_view line) override { lines.emplace_back(line); }
};

TEST(AssetLogger, LogsFailuresOnceAndPassesResultsOn) {
  LoaderFixture f;
  auto sink = std::make_shared<LinesSink>();
  xlog::install_for_test(sink);
  auto failed = f.app->background_executor().spawn(
      log_asset_load<ImageLoadResult>(ImageAssetLoader::load(Resource::embedded("gone.png"), *f.app)));
  auto ok = f.app->background_executor().spawn(log_asset_load<ImageLoadResult>(ImageDecoder::load(
      std::make_shared<const EncodedImage>(EncodedFormat::Png, encode_png(1, 1, {1, 2, 3, 4})), *f.app)));
  f.platform->dispatcher().run_until_parked();
  // Runs before the first ASSERT, which could return early and leave the sink installed for later
  // tests.
  xlog::uninstall_for_test();
  ASSERT_TRUE(failed.is_ready() && ok.is_ready());
  EXPECT_FALSE(std::move(failed).take_ready());
  EXPECT_TRUE(std::move(ok).take_ready());
  // Two loads and one line: success logs nothing, and the failure is logged once although its
  // result is also passed on.
  ASSERT_EQ(sink->lines.size(), 1u);
  EXPECT_NE(sink->lines[0].find("Failed to load asset: asset error: Embedded resource not found: gone.png"),
            std::string::npos)
      << sink->lines[0];
}

}  // namespace
}  // namespace dore
