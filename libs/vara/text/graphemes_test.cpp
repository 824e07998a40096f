#include "vara/text/graphemes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vara/text/text_chunks.h"

namespace vara {
namespace {

// Man, zero-width joiner, woman, zero-width joiner, girl: one cluster of 18 bytes.
const std::string kFamily = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
// "e" with a combining acute and a combining grave: one cluster of 5 bytes.
const std::string kAccented = "e\xCC\x81\xCC\x80";

TEST(GraphemeBoundaries, StepOverClustersAsOneInBothDirections) {
  std::string text = "a" + kFamily + kAccented + "b";  // a | family (1..19) | accented (19..24) | b
  struct Case {
    std::size_t offset, next, prev;
  };
  for (Case c : std::vector<Case>{
           {0, 1, 0}, {1, 19, 0}, {19, 24, 1}, {24, 25, 19}, {25, 25, 24},
           {5, 19, 1},    // inside the family: its end, its start
           {20, 24, 19},  // inside the accented letter
           {99, 25, 24},  // past the end
       }) {
    EXPECT_EQ(next_grapheme_boundary(text, c.offset), c.next) << c.offset;
    EXPECT_EQ(prev_grapheme_boundary(text, c.offset), c.prev) << c.offset;
  }
}

TEST(GraphemeBoundaries, EdgesAndLineBreaks) {
  EXPECT_EQ(next_grapheme_boundary("", 0), 0u);
  EXPECT_EQ(prev_grapheme_boundary("", 0), 0u);
  EXPECT_EQ(prev_grapheme_boundary("abc", 0), 0u);
  EXPECT_EQ(next_grapheme_boundary("abc", 3), 3u);
  // A carriage return and a line feed are one cluster; a line feed alone ends its own.
  EXPECT_EQ(next_grapheme_boundary("a\r\nb", 1), 3u);
  EXPECT_EQ(prev_grapheme_boundary("a\r\nb", 3), 1u);
  EXPECT_EQ(next_grapheme_boundary("a\n\xCC\x81", 1), 2u);
}

TEST(GraphemeBoundaries, ChunkedFormsMatchTheStringForms) {
  std::string text = "x" + kFamily + "y";
  // The family's first emoji is split between two chunks.
  std::vector<std::string_view> chunks{std::string_view(text).substr(0, 3), std::string_view(text).substr(3)};
  for (std::size_t offset = 0; offset <= text.size() + 1; ++offset) {
    EXPECT_EQ(next_grapheme_boundary(chunks, offset), next_grapheme_boundary(text, offset)) << offset;
    EXPECT_EQ(prev_grapheme_boundary(chunks, offset), prev_grapheme_boundary(text, offset)) << offset;
  }
}

}  // namespace
}  // namespace vara
