/*
 * Checks the clipboard's byte functions and the URI list against literal inputs. The hash is
 * compared with a known value and then probed byte by byte, text goes through broken and cut
 * sequences, and bitmaps are assembled field by field so that one property at a time can be wrong.
 * The URI tests parse a mixed list and then send paths out and back.
 */
#include "dore-linux/clipboard/selection_data.h"

#include <gtest/gtest.h>

#include "dore-linux/clipboard/uri_list.h"

namespace dore_linux {
namespace {

// A view, not a copy: the string must outlive it. A temporary in the same expression does.
std::span<const std::uint8_t> bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(TextHash, IsSeaHashOverTheTextAndOneFFByte) {
  // SeaHash's published value for this input.
  EXPECT_EQ(seahash(bytes("to be or not to be")), 1988685042348123509ull);
  EXPECT_EQ(text_hash("to be or not to be"), seahash(bytes("to be or not to be\xFF")));
  std::string hash = text_hash_bytes("abc");
  ASSERT_EQ(hash.size(), 8u);
  EXPECT_EQ(read_text_hash(bytes(hash)), text_hash("abc")) << "little-endian both ways";
  EXPECT_EQ(read_text_hash(bytes(hash.substr(0, 7))), std::nullopt);
  EXPECT_EQ(read_text_hash(bytes(hash + "tail")), text_hash("abc")) << "the first 8 bytes count";
}

TEST(TextHash, DependsOnEveryByte) {
  // Lengths 1 to 64 take every path through the 32-byte blocks and the trailing lanes.
  for (std::size_t length = 1; length <= 64; ++length) {
    // Length 45, for example, is one block of 32 and a tail of 8 and 5 bytes.
    std::string text(length, 'a');
    std::uint64_t hash = seahash(bytes(text));
    for (std::size_t at = 0; at < length; ++at) {
      std::string changed = text;
      changed[at] = 'b';
      EXPECT_NE(seahash(bytes(changed)), hash) << "length " << length << ", byte " << at;
    }
  }
}

TEST(SelectionText, IsRepairedAndConverted) {
  EXPECT_EQ(repair_utf8(bytes("ok ✓")), "ok ✓");
  EXPECT_EQ(repair_utf8(bytes("a\xC3")), "a\xEF\xBF\xBD") << "a cut sequence";
  EXPECT_EQ(repair_utf8(bytes("\xED\xA0\x80x")), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDx") << "a surrogate";
  // The explicit length is needed, as a view made from the bare literal would stop at the NUL.
  EXPECT_EQ(repair_utf8(bytes(std::string_view("ab\0cd", 5))), "ab") << "a C string ends at its NUL";
  EXPECT_EQ(latin1_to_utf8(bytes("caf\xE9")), "café");
  // The check mark is three bytes long but becomes a single '?'.
  EXPECT_EQ(utf8_to_latin1("café ✓"), "caf\xE9 ?");
}

// Writes a 14-byte file header and a 40-byte info header, 54 bytes in all, then zeros up to
// `offset`, then the pixels. The order of the writes fixes the field positions: width at 18, bit
// depth at 28, colour count at 46.
std::string bmp(std::uint32_t width, std::int32_t height, std::uint16_t bits, std::uint32_t colours,
                std::uint32_t offset, std::size_t pixel_bytes) {
  std::string b = "BM";
  auto le32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto le16 = [&](std::uint16_t v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>(v >> 8);
  };
  // File size and reserved fields stay 0; the check does not read them.
  le32(0);
  le32(0);
  le32(offset);
  le32(40);
  le32(width);
  le32(static_cast<std::uint32_t>(height));
  le16(1);
  le16(bits);
  le32(0);  // no compression
  le32(0);
  le32(0);
  le32(0);
  le32(colours);
  le32(0);
  // At offset 54 this adds nothing; at 54 + 1024 it adds a zeroed table of 256 colours.
  b.resize(offset, '\0');
  b += std::string(pixel_bytes, '\x10');
  return b;
}

TEST(SelectionBitmap, HeadersMustFitTheData) {
  struct Case {
    std::string data;
    bool valid;
    const char* what;
  };
  for (const Case& c : {
           // The pixel bytes are exact: 4 x 4 at 32 bits is 64, at 24 bits 4 rows of 12 make 48,
           // and 3 x 2 at 8 bits is 2 rows padded to 4. One byte less, 63, must fail.
           Case{bmp(4, 4, 32, 0, 54, 64), true, "32 bits, 4 x 4"},
           Case{bmp(4, -4, 24, 0, 54, 48), true, "top-down rows"},
           Case{bmp(3, 2, 8, 0, 54 + 1024, 8), true, "256 colours, rows padded to 4 bytes"},
           Case{bmp(3, 2, 8, 0, 54, 8), false, "pixel data inside the colour table"},
           Case{bmp(3, 2, 8, 300, 54 + 1200, 8), false, "more colours than 8 bits index"},
           Case{bmp(4, 4, 32, 0, 54, 63), false, "rows cut short"},
           Case{bmp(4, 4, 32, 0, 54, 64).substr(0, 40), false, "a header cut short"},
           Case{bmp(0, 4, 32, 0, 54, 0), false, "no width"},
           Case{bmp(4, 4, 7, 0, 54, 64), false, "an unknown bit depth"},
           Case{bmp(100000, 1, 32, 0, 54, 0), false, "an absurd width"},
           Case{"BX" + bmp(4, 4, 32, 0, 54, 64).substr(2), false, "no signature"},
       }) {
    EXPECT_EQ(is_valid_bmp(bytes(c.data)), c.valid) << c.what;
  }
}

TEST(UriList, NamesOnlyLocalFiles) {
  // Rejected lines are dropped one by one and the rest still count. Bare line feeds, surrounding
  // spaces and an upper-case scheme are accepted.
  EXPECT_EQ(paths_from_uri_list("# comment\r\nfile:///tmp/a%20b.txt\r\nfile://localhost/home/x\r\n"
                                "file://other-host/etc/passwd\r\nhttp://example.com/a\r\nfile:///bad%2\r\n"
                                "file:///nul%00byte\r\nFILE:///upper\n  file:///spaced  \n"),
            (std::vector<std::filesystem::path>{"/tmp/a b.txt", "/home/x", "/upper", "/spaced"}));
  EXPECT_TRUE(paths_from_uri_list("").empty());
  EXPECT_TRUE(paths_from_uri_list("file:").empty());
}

TEST(UriList, RoundTripsPathsWithAnyCharacter) {
  std::vector<std::filesystem::path> paths{"/tmp/a b#c?d%e", "/tmp/ünï"};
  // An unescaped '#' or '?' would cut the path when it is parsed again. Non-ASCII characters are
  // escaped per UTF-8 byte, so "ü" gives two escapes.
  EXPECT_EQ(uri_list_from_paths(paths), "file:///tmp/a%20b%23c%3Fd%25e\r\nfile:///tmp/%C3%BCn%C3%AF\r\n");
  EXPECT_EQ(paths_from_uri_list(uri_list_from_paths(paths)), paths);
}

}  // namespace
}  // namespace dore_linux
