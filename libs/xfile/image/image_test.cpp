/*
 * Checks where the source text of an image leads and which local files are refused. The fixture
 * drives each read to its end on a test platform and reduces the outcome to one string, so that a
 * decoded format, an error and a hand-over to the framework compare alike. The placeholder PNG is
 * tested without the fixture, as it needs neither platform nor files.
 */
#include "xfile/image/image.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "dore/test_support/test_platform.h"
#include "xfile/test_support/sample_files.h"

namespace xfile {
namespace {

class ImageSourceTest : public ::testing::Test {
 protected:
  // The loop runs the test dispatcher until the task has its result; `take_ready` is reached only
  // after `is_ready` has answered true.
  vara::Result<dore::ImageOrigin> read(std::string_view source) {
    auto task = read_image_source(platform->background_executor(), source);
    while (!task.is_ready()) {
      platform->dispatcher().run_until_parked();
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return std::move(task).take_ready();
  }
  // Answers the error's message, the format name of an encoded image, or "resource" for any other
  // origin.
  std::string format_of(std::string_view source) {
    auto origin = read(source);
    if (!origin) return origin.error().message();
    if (const auto* encoded = std::get_if<std::shared_ptr<const dore::EncodedImage>>(&origin->value)) {
      return std::string(dore::encoded_format_name((*encoded)->format));
    }
    return "resource";
  }
  std::shared_ptr<dore::test::TestPlatform> platform = std::make_shared<dore::test::TestPlatform>();
  test::TempDir dir;
};

TEST_F(ImageSourceTest, OnlyFileUrlsAreReadHere) {
  auto png = dir.write("pic.png", test::png_bytes());
  EXPECT_EQ(format_of("file://" + png.string()), "Png");
  EXPECT_EQ(format_of("file://localhost" + png.string()), "Png");
  EXPECT_EQ(format_of("file://" + dir.write("a b.gif", test::gif_bytes()).string()), "Gif");
  // "%20" stands for the space in the name written one line above, so that write must come first.
  EXPECT_EQ(format_of("file://" + dir.path().string() + "/a%20b.gif"), "Gif");
  // Web sources and a scheme in capitals go to the framework's loading untouched.
  EXPECT_EQ(format_of("https://example.com/x.png"), "resource");
  EXPECT_EQ(format_of("FILE://" + png.string()), "resource");
}

TEST_F(ImageSourceTest, UnreadableOrUnsupportedFilesFail) {
  auto ico = dir.write("fav.ico", std::string("\0\0\1\0\1\0", 6) + std::string(32, '\0'));
  EXPECT_EQ(format_of("file://" + ico.string()), "image format unsupported: Ico");
  EXPECT_EQ(format_of("file://otherhost/x.png"), "failed to convert url to file path: file://otherhost/x.png");
  EXPECT_NE(format_of("file://" + (dir.path() / "gone.png").string()).find("No such file or directory"),
            std::string::npos);
  // A device or a pipe is never read: it could block or never end.
  EXPECT_EQ(format_of("file:///dev/zero"), "not a regular file: /dev/zero");
  auto fifo = dir.path() / "pipe";
  // A blocking open for reading would wait here without end, as nothing opens the writing end.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(format_of("file://" + fifo.string()), "not a regular file: " + fifo.string());
  // Nor is a file beyond the size limit (sparse, so it costs no disk).
  auto big = dir.write("big.png", test::png_bytes());
  // One byte over the limit, 67,108,865 in all; the file still begins as a PNG, so only its size
  // can make it fail.
  ASSERT_EQ(::truncate(big.c_str(), static_cast<off_t>(kMaxImageFileBytes) + 1), 0);
  EXPECT_EQ(format_of("file://" + big.string()).rfind("image file too large: ", 0), 0u);
}

TEST(EmptyPng, IsTheSignatureAndAZeroSizedHeader) {
  auto origin = empty_png_image();
  const auto& image = *std::get<std::shared_ptr<const dore::EncodedImage>>(origin.value);
  EXPECT_EQ(image.format, dore::EncodedFormat::Png);
  // 8 signature bytes, 4 of chunk length, 4 of chunk type and 13 of header fields make 29; the
  // chunk's checksum is absent.
  ASSERT_EQ(image.bytes.size(), 29u);
  EXPECT_EQ(std::string(image.bytes.begin() + 12, image.bytes.begin() + 16), "IHDR");
  // Width fills bytes 16 to 19 and height 20 to 23; then come the bit depth (8) and the colour
  // type (2, RGB).
  EXPECT_EQ(image.bytes[24], 8);
  EXPECT_EQ(image.bytes[25], 2);
}

}  // namespace
}  // namespace xfile
