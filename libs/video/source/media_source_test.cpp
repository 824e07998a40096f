/*
 * Checks both steps of media source handling on literal text: source to URL, URL to decoder
 * address and protocols, and the two chained for a path that needs escaping. Nothing is opened, so
 * the hosts and files named need not exist.
 */
#include "video/source/media_source.h"

#include <gtest/gtest.h>

namespace video {
namespace {

// Each row sets either the URL or the error, and a null URL selects the failure check.
struct NormalizeCase {
  const char* source;
  const char* url;    // or nullptr when it fails
  const char* error;  // the chain when it fails
};

// Accepted prefixes pass unchanged, even with a space or a relative path behind them. HTTP in
// capitals counts as another scheme because the comparison is case-sensitive, and empty text falls
// through to the path check.
TEST(NormalizeMediaSource, AcceptsTheThreeUrlKindsAndAbsolutePaths) {
  const NormalizeCase cases[] = {
      {"http://host/clip.mp4", "http://host/clip.mp4", nullptr},
      {"https://host/a b.mp4", "https://host/a b.mp4", nullptr},
      {"file:///tmp/clip.mp4", "file:///tmp/clip.mp4", nullptr},
      {"file:relative.mp4", "file:relative.mp4", nullptr},
      {"/tmp/clips/a.mp4", "file:///tmp/clips/a.mp4", nullptr},
      {"/tmp/my clip #1?.mp4", "file:///tmp/my%20clip%20%231%3F.mp4", nullptr},
      {"/tmp/été.mp4", "file:///tmp/%C3%A9t%C3%A9.mp4", nullptr},
      {"/tmp/a:b.mp4", "file:///tmp/a:b.mp4", nullptr},
      {"ftp://host/clip.mp4", nullptr, "failed to normalize media source URL: unsupported media scheme: ftp"},
      {"rtsp:stream", nullptr, "failed to normalize media source URL: unsupported media scheme: rtsp"},
      {"HTTP://host/x", nullptr, "failed to normalize media source URL: unsupported media scheme: HTTP"},
      {"clips/a.mp4", nullptr, "failed to normalize media source URL: invalid file path: clips/a.mp4"},
      // A drive letter is no scheme, and such a path is not absolute here.
      {"C:\\clips\\a.mp4", nullptr, "failed to normalize media source URL: invalid file path: C:\\clips\\a.mp4"},
      {"", nullptr, "failed to normalize media source URL: invalid file path: "},
  };
  for (const NormalizeCase& c : cases) {
    // Names the source in a failure message, since all rows share the same assertions.
    SCOPED_TRACE(c.source);
    auto url = normalize_media_source(c.source);
    if (c.url != nullptr) {
      // Ends the test on failure, because the next line reads the value.
      ASSERT_TRUE(url.has_value()) << url.error().chain();
      EXPECT_EQ(*url, c.url);
    } else {
      ASSERT_FALSE(url.has_value());
      EXPECT_EQ(url.error().chain(), c.error);
    }
  }
}

// The three refusals are a foreign host, an escape with digits that are not hexadecimal, and an
// escape that decodes to NUL.
TEST(DecoderInput, FilesReadOnlyFilesAndStreamsOnlyTheNetwork) {
  EXPECT_EQ(decoder_input("file:///tmp/my%20clip.mp4"), (DecoderInput{"file:/tmp/my clip.mp4", "file"}));
  EXPECT_EQ(decoder_input("file://localhost/tmp/a.mp4"), (DecoderInput{"file:/tmp/a.mp4", "file"}));
  EXPECT_EQ(decoder_input("file:/tmp/a.mp4"), (DecoderInput{"file:/tmp/a.mp4", "file"}));
  EXPECT_EQ(decoder_input("https://host/a.mp4"), (DecoderInput{"https://host/a.mp4", "http,https,tcp,tls"}));
  EXPECT_FALSE(decoder_input("file://other-host/tmp/a.mp4").has_value());
  EXPECT_FALSE(decoder_input("file:///tmp/bad%zz.mp4").has_value());
  EXPECT_FALSE(decoder_input("file:///tmp/cut%00.mp4").has_value());
  // What normalising a path gives comes back as that path.
  auto url = normalize_media_source("/tmp/my clip #1?.mp4");
  EXPECT_EQ(decoder_input(*url)->address, "file:/tmp/my clip #1?.mp4");
}

}  // namespace
}  // namespace video
