/*
 * Checks carets and hit tests against pixel values that can be worked out by hand. In the
 * fixture's shaping each cluster here advances 10 px and each visual line is 20 px high, so an x
 * is ten times the clusters before it and a y is twenty times the rows above. The tests go from
 * queries on one line, through a wrapped line box with alignment and inline elements, to queries
 * over a whole text whose boxes are joined by line feeds.
 */
#include "dore/text/text_position.h"

#include <gtest/gtest.h>

#include "dore/text/text_test_fixture.h"

namespace dore {
namespace {

// The reference points into state owned by the first box, so the vector has to outlive it; the
// tests keep theirs in a local.
const Line& line_of(const std::vector<LineBox>& boxes) { return boxes[0].state->line(); }

TEST(XForIndex, AnswersForTheClusterHoldingTheOffset) {
  test::TextFixture f;
  auto boxes = f.shape("a\xC3\xA9 e\xCC\x81x");  // a é space e+mark x: bytes 0, 1, 3, 4, 7
  const Line& line = line_of(boxes);
  EXPECT_EQ(x_for_index(line, 1), px(10));
  EXPECT_EQ(x_for_index(line, 2), px(10));  // inside é
  EXPECT_EQ(x_for_index(line, 5), px(30));  // inside the combining mark's cluster
  EXPECT_EQ(x_for_index(line, 7), px(40));
  EXPECT_EQ(x_for_index(line, 8), px(50));   // the end
  EXPECT_EQ(x_for_index(line, 99), px(50));  // past it
}

TEST(IndexForX, GivesTheGlyphUnderX) {
  test::TextFixture f;
  auto boxes = f.shape("a\xC3\xA9 e\xCC\x81x");
  const Line& line = line_of(boxes);
  // The two sides differ: left of the line there is no answer, while at or past the right edge the
  // answer is the length, 8. Between them a glyph answers with its first byte, so 15, inside é's
  // stretch from 10 to 20, gives 1.
  EXPECT_EQ(index_for_x(line, px(-1)), std::nullopt);
  EXPECT_EQ(index_for_x(line, px(0)), 0u);
  EXPECT_EQ(index_for_x(line, px(15)), 1u);
  EXPECT_EQ(index_for_x(line, px(30)), 4u);
  EXPECT_EQ(index_for_x(line, px(45)), 7u);
  EXPECT_EQ(index_for_x(line, px(50)), 8u);
  EXPECT_EQ(index_for_x(line, px(500)), 8u);
}

// The members depend on each other in declaration order: `boxes` is shaped by `f`, and `state`
// refers into `boxes`. Reordering them would read a member before it is built.
class WrappedText : public testing::Test {
 protected:
  test::TextFixture f;
  std::vector<LineBox> boxes = f.shape("aaa bbb ccc", 70.0f);  // "aaa bbb " / "ccc"
  const LineBoxState& state = *boxes[0].state;
};

TEST_F(WrappedText, AnOffsetAtTheWrapEndsTheUpperLineUnlessTheNextIsPreferred) {
  // The upper line keeps its trailing space, so its end lies at 8 * 10 = 80 px, beyond the wrap
  // width of 70. Offset 12 is past the 11 bytes of the text.
  EXPECT_EQ(position_for_utf8_ix(state, 8), (Point<Pixels>{px(80), px(0)}));
  EXPECT_EQ(position_for_utf8_ix(state, 9), (Point<Pixels>{px(10), px(20)}));
  EXPECT_EQ(position_for_utf8_ix(state, 12), std::nullopt);
  EXPECT_EQ(caret_position(state, 8, px(70), TextAlign::Left, false), (CaretPosition{px(80), px(0), px(20)}));
  EXPECT_EQ(caret_position(state, 8, px(70), TextAlign::Left, true), (CaretPosition{px(0), px(20), px(20)}));
  // Offset 8 can be drawn at y 0 or y 20, whereas 9 has only one place, after the first "c".
  EXPECT_TRUE(is_at_wrap_boundary(boxes, 8, px(70), TextAlign::Left));
  EXPECT_FALSE(is_at_wrap_boundary(boxes, 9, px(70), TextAlign::Left));
}

TEST_F(WrappedText, CaretsFollowTheAlignmentOfTheirVisualLine) {
  // "ccc" is 30 px wide, which leaves 70 of the 100 px free. Right alignment shifts the line by 70
  // and centring by 35; offset 9 adds one cluster, giving 80 and 45.
  EXPECT_EQ(caret_position(state, 9, px(100), TextAlign::Right, false), (CaretPosition{px(80), px(20), px(20)}));
  EXPECT_EQ(caret_position(state, 9, px(100), TextAlign::Center, false), (CaretPosition{px(45), px(20), px(20)}));
}

TEST_F(WrappedText, PointsAreHeldInsideTheirVisualLine) {
  struct Case {
    Point<Pixels> point;
    std::size_t utf8_ix;
  };
  // y picks the visual line first and x is then held within it. That is why offset 8 turns up both
  // as the end of the first line and as the start of the second.
  for (Case c : {Case{{px(-5), px(25)}, 8},  // left of the second line: its start, not the line above
                 Case{{px(-5), px(5)}, 0},   // left of the first line
                 Case{{px(500), px(5)}, 8},  // right of the first line: its end
                 Case{{px(15), px(25)}, 9}, Case{{px(500), px(25)}, 11},  // right of the last line: the text's end
                 Case{{px(5), px(1000)}, 8}}) {                           // below the text: the last line
    EXPECT_EQ(index_for_position(boxes, c.point, px(70), TextAlign::Left), c.utf8_ix)
        << c.point.x.value << ", " << c.point.y.value;
  }
  auto hit = hit_line_box_state(state, {px(2), px(25)}, px(70), TextAlign::Left);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->utf8_ix, 8u);
  EXPECT_TRUE(hit->at_wrapped_line_start);
  EXPECT_FALSE(hit_line_box_state(state, {px(2), px(5)}, px(70), TextAlign::Left)->at_wrapped_line_start);
  // Right-aligned in 100 px, "ccc" starts at x 70.
  EXPECT_EQ(index_for_position(boxes, {px(85), px(25)}, px(100), TextAlign::Right), 9u);
}

TEST(CaretPosition, CountsInlineElementsThatOpenAVisualLine) {
  test::TextFixture f;
  // The 30 px element sits at byte 0, before "a", so the caret after "a" is at 30 + 10 = 40.
  std::vector<SpanElementLayout> at_start{{{{px(0), px(0)}, {px(30), px(20)}}, 0}};
  auto unwrapped = f.layout("ab", std::nullopt, std::nullopt, std::nullopt, at_start);
  EXPECT_EQ(caret_position(*unwrapped, 1, px(100), TextAlign::Left, false), (CaretPosition{px(40), px(0), px(20)}));

  // "aa " takes 30 px and the element another 30, more than the 50 available, so the element opens
  // the second line. Offset 4 follows the element and one "b", again at x 40 but at y 20.
  std::vector<SpanElementLayout> after_space{{{{px(0), px(0)}, {px(30), px(20)}}, 3}};
  auto wrapped = f.layout("aa bb", 50, std::nullopt, std::nullopt, after_space);  // "aa " / element "bb"
  CaretPosition caret = caret_position(*wrapped, 4, px(50), TextAlign::Left, false);
  EXPECT_EQ(caret, (CaretPosition{px(40), px(20), px(20)}));
  // Where the caret goes, a click finds the same offset.
  auto hit = hit_line_box_state(*wrapped, {caret.x + px(5), caret.y + px(5)}, px(50), TextAlign::Left);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->utf8_ix, 4u);
}

// The first box holds bytes 0 and 1 and the feed is byte 2, so the second box starts at 3. Offset
// 2 is still the end of the first line, and 5 is the end of the text.
TEST(PositionForIndex, CountsALineFeedBetweenLineBoxes) {
  test::TextFixture f;
  auto boxes = f.shape("ab\ncd");
  auto at = [&](std::size_t ix) { return position_for_index(boxes, ix, px(100), TextAlign::Left, false); };
  EXPECT_EQ(at(2), (CaretPosition{px(20), px(0), px(20)}));
  EXPECT_EQ(at(3), (CaretPosition{px(0), px(20), px(20)}));
  EXPECT_EQ(at(5), (CaretPosition{px(20), px(20), px(20)}));
  EXPECT_EQ(at(6), std::nullopt);
  EXPECT_EQ(index_for_position(boxes, {px(15), px(25)}, px(100), TextAlign::Left), 4u);
  EXPECT_EQ(index_for_position(boxes, {px(500), px(25)}, px(100), TextAlign::Left), 5u);
  EXPECT_EQ(index_for_position({}, {px(5), px(5)}, px(100), TextAlign::Left), 0u);
}

TEST(PositionForIndex, AnEmptyLineHasItsCaretAtTheAlignmentOffset) {
  test::TextFixture f;
  auto boxes = f.shape("ab\n");
  // The empty second line has no width, so centring puts its caret at (100 - 0) / 2 = 50, below
  // the 20 px of the first box.
  EXPECT_EQ(position_for_index(boxes, 3, px(100), TextAlign::Center, false), (CaretPosition{px(50), px(20), px(20)}));
}

TEST(Rows, CountVisualLinesAcrossLineBoxes) {
  test::TextFixture f;
  auto boxes = f.shape("aaa bbb ccc\nx", 70.0f);
  // The first box wraps into rows 0 and 1 and the second adds row 2, so row 3 has no box.
  EXPECT_EQ(row_count(boxes), 3u);
  EXPECT_EQ(line_of_row(boxes, 1), 0u);
  EXPECT_EQ(line_of_row(boxes, 2), 1u);
  EXPECT_EQ(line_of_row(boxes, 3), std::nullopt);
}

}  // namespace
}  // namespace dore
