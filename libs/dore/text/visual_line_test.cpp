// Right-to-left text on visual lines: levels by the bidirectional algorithm, the visual order of
// pieces, and carets, hit tests and selection extents that agree with where glyphs are drawn.
// Every character of the fake text system is 10 px wide; Hebrew letters take two bytes.
#include "dore/text/visual_line.h"

#include <gtest/gtest.h>

#include <map>

#include "dore/text/bidi.h"
#include "dore/text/text_position.h"
#include "dore/text/text_test_fixture.h"

namespace dore {
namespace {

using Extents = std::vector<std::pair<Pixels, Pixels>>;

// "ab אבג cd": a 0, b 1, space 2, א 3, ב 5, ג 7, space 9, c 10, d 11.
const std::string kMixed = "ab \xD7\x90\xD7\x91\xD7\x92 cd";
// "אבג ab": the paragraph reads right to left.
const std::string kHebrewFirst = "\xD7\x90\xD7\x91\xD7\x92 ab";

// Where each glyph of visual line `segment` is drawn, by its byte offset.
std::map<std::size_t, float> drawn_at(const LineBoxState& state, std::size_t segment = 0) {
  std::map<std::size_t, float> drawn;
  VisualLine line(state, segment);
  for (const VisualPiece& piece : line.pieces()) {
    const auto* run = std::get_if<GlyphRun>(&state.line().items[piece.item_ix]);
    if (!run) continue;
    for (std::size_t g = piece.first_glyph; g < piece.end_glyph; ++g) {
      drawn[run->glyphs[g].utf8_ix] = VisualLine::glyph_x(piece, run->glyphs[g]).value;
    }
  }
  return drawn;
}

TEST(Bidi, LevelsComeInRunsAndTheFirstStrongCharacterSetsTheParagraph) {
  EXPECT_TRUE(bidi_paragraph("plain text, no change").runs.empty());
  EXPECT_FALSE(may_reorder("caf\xC3\xA9 \xE4\xB8\xAD"));
  BidiParagraph mixed = bidi_paragraph(kMixed);
  EXPECT_EQ(mixed.level, 0);
  EXPECT_EQ(mixed.runs, (std::vector<BidiRun>{{0, 3, 0}, {3, 9, 1}, {9, 12, 0}}));
  BidiParagraph hebrew = bidi_paragraph(kHebrewFirst);
  EXPECT_EQ(hebrew.level, 1);
  EXPECT_EQ(hebrew.runs, (std::vector<BidiRun>{{0, 7, 1}, {7, 9, 2}}));
  // Arabic letters, four-byte characters and a lone continuation byte.
  BidiParagraph arabic = bidi_paragraph("\xD8\xB9\xD8\xB1 \xF0\x9F\x98\x80 \x80");
  EXPECT_EQ(arabic.level, 1);
  EXPECT_EQ(arabic.runs.back().end, 11u);
}

TEST(Bidi, VisualOrderReversesRightToLeftStretches) {
  std::vector<std::uint8_t> levels{0, 1, 1, 0, 2, 1};
  std::vector<std::size_t> order(levels.size());
  visual_order(levels, order);
  EXPECT_EQ(order, (std::vector<std::size_t>{0, 2, 1, 3, 5, 4}));
}

TEST(VisualLine, ARightToLeftWordIsDrawnMirroredBetweenItsNeighbours) {
  test::TextFixture f;
  auto state = f.layout(kMixed, std::nullopt);
  EXPECT_TRUE(reorders(*state));
  EXPECT_EQ(drawn_at(*state), (std::map<std::size_t, float>{
                                  {0, 0}, {1, 10}, {2, 20}, {3, 50}, {5, 40}, {7, 30}, {9, 60}, {10, 70}, {11, 80}}));
}

TEST(VisualLine, CaretsStandAtTheLeadingEdgeOfTheCharacterAfterThem) {
  test::TextFixture f;
  auto state = f.layout(kMixed, std::nullopt);
  VisualLine line(*state, 0);
  std::map<std::size_t, float> expected{{0, 0},  {2, 20}, {3, 60},  {4, 60}, {5, 50},
                                        {7, 40}, {9, 60}, {10, 70}, {12, 90}};
  for (auto [offset, x] : expected) {
    EXPECT_EQ(line.caret_x(offset), px(x)) << offset;
    EXPECT_EQ(caret_position(*state, offset, px(200), TextAlign::Left, false).x, px(x)) << offset;
  }
  EXPECT_EQ(caret_position(*state, 5, px(200), TextAlign::Right, false).x, px(160));
}

TEST(VisualLine, APointHitsTheGlyphDrawnUnderIt) {
  test::TextFixture f;
  auto state = f.layout(kMixed, std::nullopt);
  VisualLine line(*state, 0);
  std::map<float, std::size_t> expected{{-5, 0}, {5, 0}, {25, 2}, {32, 7}, {45, 5}, {55, 3}, {65, 9}, {95, 12}};
  for (auto [x, offset] : expected) EXPECT_EQ(line.index_at(px(x)), offset) << x;
  EXPECT_EQ(hit_line_box_state(*state, {px(55), px(5)}, px(200), TextAlign::Left)->utf8_ix, 3u);
  // The nearest caret: just inside the word's right edge is its start, just inside its left
  // edge the caret before its last letter.
  EXPECT_EQ(line.nearest_index(px(58)), 3u);
  EXPECT_EQ(line.nearest_index(px(42)), 7u);
  EXPECT_EQ(line.nearest_index(px(89)), 12u);
}

TEST(VisualLine, ASelectionCoversWhereItsCharactersAreDrawn) {
  test::TextFixture f;
  auto state = f.layout(kMixed, std::nullopt);
  VisualLine line(*state, 0);
  EXPECT_EQ(line.extents(5, 9), (Extents{{px(30), px(50)}}));
  // From inside the left-to-right text into the word: two stretches.
  EXPECT_EQ(line.extents(1, 5), (Extents{{px(10), px(30)}, {px(50), px(60)}}));
  EXPECT_EQ(line.extents(0, 12), (Extents{{px(0), px(90)}}));
  EXPECT_TRUE(line.extents(4, 5).empty()) << "inside a character: nothing starts there";
}

TEST(VisualLine, ARightToLeftParagraphPutsItsLeftToRightTextOnTheLeft) {
  test::TextFixture f;
  auto state = f.layout(kHebrewFirst, std::nullopt);
  EXPECT_EQ(state->line().bidi_level, 1);
  EXPECT_EQ(drawn_at(*state), (std::map<std::size_t, float>{{0, 50}, {2, 40}, {4, 30}, {6, 20}, {7, 0}, {8, 10}}));
  VisualLine line(*state, 0);
  EXPECT_EQ(line.caret_x(0), px(60));
  EXPECT_EQ(line.caret_x(9), px(20)) << "the end follows the last character, b";
}

TEST(VisualLine, EachWrappedLineIsOrderedOnItsOwn) {
  test::TextFixture f;
  // "אבג דהו" at 40 px: "אבג " above "דהו".
  const std::string text = "\xD7\x90\xD7\x91\xD7\x92 \xD7\x93\xD7\x94\xD7\x95";
  auto state = f.layout(text, 40.0f);
  ASSERT_EQ(test::segment_texts(text, *state).size(), 2u);
  EXPECT_EQ(drawn_at(*state, 1), (std::map<std::size_t, float>{{7, 20}, {9, 10}, {11, 0}}));
  EXPECT_EQ(caret_position(*state, 7, px(40), TextAlign::Left, true), (CaretPosition{px(30), px(20), px(20)}));
  EXPECT_EQ(caret_position(*state, 13, px(40), TextAlign::Left, false), (CaretPosition{px(0), px(20), px(20)}));
  auto hit = hit_line_box_state(*state, {px(25), px(30)}, px(40), TextAlign::Left);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->utf8_ix, 7u);
  EXPECT_TRUE(hit->at_wrapped_line_start);
}

TEST(VisualLine, AnInlineElementInARightToLeftWordIsPlacedWithIt) {
  test::TextFixture f;
  // "אבג" with a 15 px element before ג: drawn ג, element, ב, א from the left.
  const std::string text = "\xD7\x90\xD7\x91\xD7\x92";
  std::vector<SpanElementLayout> elements{{{{}, {px(15), px(10)}}, 4}};
  auto state = f.layout(text, std::nullopt, std::nullopt, std::nullopt, elements);
  ASSERT_TRUE(state->span_element_layouts);
  EXPECT_EQ(state->span_element_layouts->at(0).bounds.origin.x, px(10));
  EXPECT_EQ(drawn_at(*state), (std::map<std::size_t, float>{{0, 35}, {2, 25}, {4, 0}}));
}

TEST(VisualLine, LeftToRightLinesKeepTheirTextOrderPositions) {
  test::TextFixture f;
  auto state = f.layout("aaa bbb ccc", 70.0f);  // "aaa bbb " / "ccc"
  EXPECT_FALSE(reorders(*state));
  VisualLine second(*state, 1);
  EXPECT_EQ(second.caret_x(9), px(10));
  EXPECT_EQ(second.caret_x(11), px(30));
  EXPECT_EQ(second.nearest_index(px(14)), 9u);
  EXPECT_EQ(second.nearest_index(px(16)), 10u);
  EXPECT_EQ(second.index_at(px(16)), 9u);
}

}  // namespace
}  // namespace dore
