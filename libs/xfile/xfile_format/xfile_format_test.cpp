/*
 * Tests kind detection together with the checks built on it for PDF, image, video and text.
 * Samples are first matched in memory and carried on to their stored name, then files on disk go
 * through the reading path with its extra text rule. Names that disagree with the content show
 * that the name has no say.
 */
#include "xfile/xfile_format/xfile_format.h"

#include <gtest/gtest.h>

#include "http-client/test_support/loopback_server.h"
#include "xfile/image/image.h"
#include "xfile/pdf/pdf.h"
#include "xfile/test_support/sample_files.h"
#include "xfile/text/text.h"
#include "xfile/video/video.h"

namespace xfile {
namespace {

// Splits the sample PNG after its signature (8 bytes) and header chunk (25) and puts a chunk
// length and type between. "acTL" then lies at 33 + 4 = 37, where the detector looks; the chunk is
// not complete, as detection reads no further into it.
std::string apng_bytes() {
  std::string png = test::png_bytes();
  // The animation control chunk follows the 25-byte header chunk at offset 33.
  return png.substr(0, 33) +
         std::string(
             "\x00\x00\x00\x08"
             "acTL",
             8) +
         png.substr(33);
}

TEST(FileKinds, ContentDecidesTheKindAndItsStoredName) {
  struct Case {
    std::string bytes;
    DetectedFormat format;
    std::string result;  // the final name of "target", or the error
  };
  for (const auto& [bytes, format, result] : std::vector<Case>{
           {test::pdf_bytes(), DetectedFormat::Pdf, "target.pdf PDF"},
           {test::jpeg_bytes(), DetectedFormat::Jpeg, "target.jpg JPG"},
           {test::png_bytes(), DetectedFormat::Png, "target.png PNG"},
           {test::webp_bytes(), DetectedFormat::WebP, "target.webp WEBP"},
           {test::wav_bytes(), DetectedFormat::Wav, "target.wav WAV"},
           {test::iso_media_bytes("isom"), DetectedFormat::Mp4, "target.mp4 MP4"},
           {test::iso_media_bytes("mp42"), DetectedFormat::Mp4, "target.mp4 MP4"},
           {test::iso_media_bytes("qt  "), DetectedFormat::QuickTime, "unsupported file_format=mov"},
           {apng_bytes(), DetectedFormat::Apng, "unsupported file_format=apng"},
           {test::gif_bytes(), DetectedFormat::Gif, "unsupported file_format=gif"},
           {std::string("RIFF\0\0\0\0AVI LIST", 16), DetectedFormat::Avi, "unsupported file_format=avi"},
           {"", DetectedFormat::Empty, "unsupported file_format=empty"},
           {std::string("\x01\xFF\xFE", 3), DetectedFormat::ArbitraryBinaryData, "unsupported file_format=bin"},
       }) {
    // The expected format, not the detected one, is passed on below, so a detection failure does
    // not also change the name check.
    EXPECT_EQ(detect_bytes(bytes), format) << format_name(format);
    auto named = file_path_with_type(format, "/files/target");
    // Joins the file name and type text on success, or takes the error's message, so one string
    // column covers both outcomes.
    std::string got =
        named ? named->first.filename().string() + " " + std::string(xcontent::file_type_text(named->second))
              : named.error().message();
    EXPECT_EQ(got, result);
  }
  // Plain text is the program's own rule, never a signature.
  EXPECT_EQ(detect_bytes("hello"), DetectedFormat::ArbitraryBinaryData);
  // The kind still has a name and type of its own, though no signature leads to it.
  EXPECT_EQ(file_path_with_type(DetectedFormat::PlainText, "/files/t")->first, "/files/t.txt");
}

TEST(FileKinds, TheTestsOfThePickerAndTheRequestBuilder) {
  EXPECT_TRUE(is_pdf_file(test::pdf_bytes()));
  EXPECT_FALSE(is_pdf_file(test::png_bytes()));
  for (const auto& image : {test::png_bytes(), test::jpeg_bytes(), test::webp_bytes()})
    EXPECT_TRUE(is_image_file(image));
  // An animated PNG shares the PNG signature and is still refused, because it is detected as a
  // kind of its own.
  for (const auto& other : {apng_bytes(), test::gif_bytes(), std::string("BM....")}) EXPECT_FALSE(is_image_file(other));
  // Zero-filled, as the head of a file shorter than 1024 bytes is.
  std::array<std::uint8_t, 1024> head{};
  auto mp4 = test::iso_media_bytes("isom");
  std::copy(mp4.begin(), mp4.end(), head.begin());
  EXPECT_TRUE(is_video_file(head));
  auto mov = test::iso_media_bytes("qt  ");
  // Both samples are 40 bytes long, so this copy covers the earlier one completely.
  std::copy(mov.begin(), mov.end(), head.begin());
  EXPECT_FALSE(is_video_file(head));
  // ASCII and NUL bytes are text; a cut multi-byte character is not.
  EXPECT_TRUE(is_text_file(std::string("a\0b\x01", 4)));
  // C3 opens a two-byte character whose second byte is absent; this check has no allowance for a
  // cut, unlike `is_text_file_head`.
  EXPECT_FALSE(is_text_file("caf\xC3"));
}

TEST(FileKinds, AFileOnDiskIsTextOnlyWhenItsFirstBytesAre) {
  test::TempDir dir;
  auto read = [](std::filesystem::path path) {
    // `block_on` adds a layer of its own around the Result, hence the double dereference below.
    auto format = http_client::test::block_on(read_file_format(std::move(path)));
    return format->has_value() ? std::string(format_name(**format)) : format->error().message();
  };
  EXPECT_EQ(read(dir.write("notes.md", "# Notes\nplain words")), "PlainText");
  // The signature wins over the ".txt" in the name, and the text rule is never reached.
  EXPECT_EQ(read(dir.write("named.txt", test::pdf_bytes())), "Pdf");
  // Bytes 35 and 36 (counting from 0) are one character: the 36-byte prefix ends inside it.
  std::string split = std::string(35, 'a') + "\xC3\xA9" + "tail";
  // 35 letters and the byte C3 fill the 36 bytes read, so the check sees an unfinished character
  // although the file as a whole is valid.
  EXPECT_EQ(read(dir.write("split.txt", split)), "ArbitraryBinaryData");
  EXPECT_EQ(detect_bytes(split), DetectedFormat::ArbitraryBinaryData);
  EXPECT_TRUE(is_text_file(split));  // the same bytes in memory are text
  // The error of the first open comes through unchanged, with action, path and system text.
  EXPECT_EQ(read(dir.path() / "missing"),
            "Opening " + (dir.path() / "missing").string() + ": No such file or directory");
}

}  // namespace
}  // namespace xfile
