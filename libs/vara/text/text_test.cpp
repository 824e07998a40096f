/*
 * Checks the text helpers with ASCII and multi-byte input: which characters belong to a word, how
 * byte offsets are clamped and moved back to a character start, and how truncation, decoding and
 * encoding treat characters longer than one byte. Multi-byte text is mostly written as byte
 * escapes so that offsets can be counted by hand.
 */
#include "vara/text/text.h"

#include <gtest/gtest.h>

namespace vara {
namespace {

TEST(IsWordChar, ClassifiesTheListedCharacters) {
  for (char32_t c : {U'a', U'Z', U'7', U'_', U'#', U'~', U'é', U'ж', U'\u22EF', U'\u0301', U'\u00D7', U'\u1E9E'}) {
    EXPECT_TRUE(is_word_char(c)) << static_cast<std::uint32_t>(c);
  }
  for (char32_t c : {U'!', U' ', U'/', U'\t', U'(', U'\u00BF', U'\u0250', U'\u4E2D', U'\U0001F600'}) {
    EXPECT_FALSE(is_word_char(c)) << static_cast<std::uint32_t>(c);
  }
}

TEST(SliceAtCharBoundaries, ClampsAndMovesBackToCharacterStarts) {
  // The literal is split after \xA9 because a hex escape swallows every hex digit that follows,
  // and c is one.
  std::string text =
      "ab\xC3\xA9"
      "cd";  // "abécd", é at bytes 2..3
  EXPECT_EQ(slice_at_char_boundaries(text, 3, 6), std::optional<std::string_view>("\xC3\xA9"
                                                                                  "cd"));
  // Offset 3 is inside é, so the end moves back to 2 and the whole letter is dropped.
  EXPECT_EQ(slice_at_char_boundaries(text, 0, 3), std::optional<std::string_view>("ab"));
  EXPECT_EQ(slice_at_char_boundaries(text, 1, 100), std::optional<std::string_view>("b\xC3\xA9"
                                                                                    "cd"));
  EXPECT_EQ(slice_at_char_boundaries(std::string(20, 'x'), 10, 5), std::nullopt);
  // Both offsets clamp to the size, 6, which gives an empty slice; only a start beyond its end, as
  // above, gives nullopt.
  EXPECT_EQ(slice_at_char_boundaries(text, 50, 60), std::optional<std::string_view>(""));
  EXPECT_EQ(floor_char_boundary(text, 3), 2u);
  EXPECT_EQ(floor_char_boundary(text, 99), text.size());
}

TEST(TruncateWithEllipsis, CountsCharactersNotBytes) {
  std::string exact(96, 'x');
  EXPECT_EQ(truncate_with_ellipsis(exact, 96), exact);
  // The dots come on top of the limit: 97 characters become 96 plus three.
  EXPECT_EQ(truncate_with_ellipsis(exact + "y", 96), exact + "...");
  EXPECT_EQ(truncate_with_ellipsis("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9...");
  EXPECT_EQ(truncate_with_ellipsis("\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9");
  EXPECT_EQ(truncate_option_text_96(std::nullopt), std::nullopt);
  EXPECT_EQ(truncate_option_text_96(exact + "yz"), exact + "...");
}

TEST(DecodeUtf8At, DecodesAndRejectsMalformedSequences) {
  std::string text = "a\xC3\xA9\xE2\x80\xA6\xF0\x9F\x98\x80";
  EXPECT_EQ(decode_utf8_at(text, 0).value, U'a');
  EXPECT_EQ(decode_utf8_at(text, 1).value, U'é');
  EXPECT_EQ(decode_utf8_at(text, 3).value, U'…');
  EXPECT_EQ(decode_utf8_at(text, 6).value, U'\U0001F600');
  EXPECT_EQ(decode_utf8_at(text, 6).len, 4u);
  // The four characters fill bytes 0 to 9, so offset 10 is the end and yields length 0.
  EXPECT_EQ(decode_utf8_at(text, 10).len, 0u);
  EXPECT_EQ(decode_utf8_at("\xC0\xAF", 0).value, U'\uFFFD');  // overlong
  EXPECT_EQ(decode_utf8_at("\xE2\x80", 0).len, 1u);           // cut short
  EXPECT_TRUE(is_char_boundary(text, 1));
  EXPECT_FALSE(is_char_boundary(text, 2));
}

TEST(AppendUtf8, EncodesEveryLengthAndReplacesWhatIsNoCharacter) {
  std::string out;
  for (char32_t c : {U'a', U'é', U'…', U'\U0001F600'}) append_utf8(out, c);
  EXPECT_EQ(out, "a\xC3\xA9\xE2\x80\xA6\xF0\x9F\x98\x80");
  std::string bad;
  // A surrogate and the first value above U+10FFFF each become U+FFFD, the bytes EF BF BD.
  append_utf8(bad, 0xD800);
  append_utf8(bad, 0x110000);
  EXPECT_EQ(bad, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace vara
