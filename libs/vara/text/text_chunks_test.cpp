/*
 * Tests the conversions between UTF-8 byte offsets and UTF-16 offsets over text held in chunks.
 * Fixed tables cover characters of one to four bytes, offsets inside a character and offsets past
 * the end. A sweep over each possible cut then compares split text with the same text in one
 * piece.
 */
#include "vara/text/text_chunks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vara {
namespace {

using Chunks = std::vector<std::string_view>;

TEST(Utf16Offsets, ConvertAcrossCharactersOfEveryWidth) {
  // a (1 byte, 1 unit), é (2, 1), € (3, 1), 😀 (4, 2), b.
  std::string text =
      "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"
      "b";
  Chunks chunks{text};
  struct Case {
    std::size_t bytes, units;
  };
  // Each pair lies on a character boundary, so it must convert exactly both ways; the emoji moves
  // bytes from 6 to 10 but units from 3 to 5.
  for (Case c : std::vector<Case>{{0, 0}, {1, 1}, {3, 2}, {6, 3}, {10, 5}, {11, 6}}) {
    EXPECT_EQ(utf16_offset_from_byte_offset(chunks, c.bytes), c.units) << c.bytes;
    EXPECT_EQ(byte_offset_from_utf16_offset(chunks, c.units), c.bytes) << c.units;
  }
  // Inside a character the whole character counts; past the end gives the whole length.
  EXPECT_EQ(utf16_offset_from_byte_offset(chunks, 2), 2u);
  // Byte 8 is inside the emoji, whose lead byte at 6 has already been counted: 3 + 2 units.
  EXPECT_EQ(utf16_offset_from_byte_offset(chunks, 8), 5u);
  EXPECT_EQ(byte_offset_from_utf16_offset(chunks, 4), 10u);
  EXPECT_EQ(utf16_offset_from_byte_offset(chunks, 99), 6u);
  EXPECT_EQ(byte_offset_from_utf16_offset(chunks, 99), 11u);
}

TEST(Utf16Offsets, EmojiBetweenLetters) {
  Chunks chunks{
      "a\xF0\x9F\x98\x80"
      "b"};
  EXPECT_EQ(utf16_offset_from_byte_offset(chunks, 5), 3u);
  // Between the two surrogates of the emoji: past the whole emoji.
  EXPECT_EQ(byte_offset_from_utf16_offset(chunks, 2), 5u);
}

TEST(Utf16Offsets, ChunkBoundariesDoNotMatter) {
  std::string text =
      "\xE2\x82\xAC"
      "x\xF0\x9F\x98\x80"
      "\xC3\xA9";
  // Cuts fall inside characters too, so a lead byte and its continuation bytes land in different
  // chunks.
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    // The empty middle chunk must add nothing and must not end the walk.
    Chunks chunks{std::string_view(text).substr(0, cut), "", std::string_view(text).substr(cut)};
    for (std::size_t offset = 0; offset <= text.size() + 1; ++offset) {
      EXPECT_EQ(utf16_offset_from_byte_offset(chunks, offset), utf16_offset_from_byte_offset(Chunks{text}, offset));
      EXPECT_EQ(byte_offset_from_utf16_offset(chunks, offset), byte_offset_from_utf16_offset(Chunks{text}, offset));
    }
  }
}

TEST(Utf16Offsets, RangesConvertEachEnd) {
  Chunks chunks{"\xF0\x9F\x98\x80", "ab"};
  // Byte 1 is inside the emoji and counts all of it, 2 units; byte 5 adds the "a", 3 units.
  EXPECT_EQ(utf16_range_from_byte_range(chunks, {1, 5}), (OffsetRange{2, 3}));
  // Unit 1 is between the surrogates, so it moves to byte 4; unit 9 is clamped to the length, 6.
  EXPECT_EQ(byte_range_from_utf16_range(chunks, {1, 9}), (OffsetRange{4, 6}));
  EXPECT_EQ(utf16_range_from_byte_range(Chunks{}, {0, 3}), (OffsetRange{0, 0}));
}

}  // namespace
}  // namespace vara
