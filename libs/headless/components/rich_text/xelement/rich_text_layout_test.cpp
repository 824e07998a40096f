/*
 * Checks how a RichTextLayout converts offsets, finds what lies under a point, places carets and
 * picks the lines of a selection. The offset tests build a layout from hand-written markup without
 * spans, since the conversions read the text runs alone. The geometry tests need real bounds, so
 * their fixture draws the texts in a test window and pairs each span layout the draw leaves behind
 * with the rich range it shows. Both kinds go through one helper that derives the runs from the
 * markup.
 */
#include "headless/components/rich_text/xelement/rich_text_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dore/test_support/div_window.h"

namespace headless::rich_text {
namespace {

using dore::px;

RichTextLayout layout_of(RichTextMarkups markups, std::vector<RichTextSpanLayout> spans = {},
                         std::vector<SpanLink> links = {}) {
  // The markup goes into shared ownership before the runs are read from it, so the runs and the
  // layout describe the same object, as the constructor requires.
  auto shared = std::make_shared<const RichTextMarkups>(std::move(markups));
  return RichTextLayout(shared, RichTextLayout::text_runs(*shared),
                        std::make_shared<const std::vector<RichTextSpanLayout>>(std::move(spans)),
                        std::make_shared<const std::vector<SpanLink>>(std::move(links)));
}

// A five-byte run, one separator at rich offset 5 standing for two source bytes of markup, then a
// three-byte run.
RichTextLayout two_runs() {
  // Each pair is {source, rich}. The second run starts at source 7 but rich 6, so the two offsets
  // differ by 1 there and by 0 in the first run.
  return layout_of({Text{{{0, 0}, {5, 5}}, std::nullopt}, Text{{{7, 6}, {10, 9}}, std::nullopt}});
}

TEST(RichTextLayoutOffsets, RichToSourceSnapsToTheRuns) {
  RichTextLayout layout = two_runs();
  struct Case {
    std::size_t rich;
    bool is_end;
    std::size_t utf8;
  };
  // Rich 8 lies 2 bytes into the second run, so it gives 7 + 2 = 9. At 5 and 6 `is_end` changes
  // nothing, because each of them belongs to a run; 12 lies past both runs and snaps to the last
  // source end, 10, either way.
  for (Case c : {Case{0, false, 0}, Case{3, true, 3}, Case{5, false, 5}, Case{5, true, 5}, Case{6, false, 7},
                 Case{6, true, 7}, Case{8, false, 9}, Case{9, true, 10}, Case{12, true, 10}, Case{12, false, 10}}) {
    EXPECT_EQ(utf8_ix_from_rich_text_utf8_ix(layout, c.rich, c.is_end), c.utf8)
        << "rich " << c.rich << " is_end " << c.is_end;
  }
  // Unclamped, an offset past a run carries that run's difference on.
  EXPECT_EQ(unclamped_utf8_ix_from_rich_text_utf8_ix(layout, 5), 5u);
  // The second run's difference is 7 - 6 = 1, so 12 becomes 13, where the snapping conversion
  // stops at 10.
  EXPECT_EQ(unclamped_utf8_ix_from_rich_text_utf8_ix(layout, 12), 13u);
}

TEST(RichTextLayoutOffsets, SourceToRichSnapsToTheRuns) {
  RichTextLayout layout = two_runs();
  std::span<const RichTextRange> runs = layout.text_rich_text_ranges();
  struct Case {
    std::size_t utf8;
    bool is_end;
    std::size_t rich;
  };
  // Source 6 lies between the runs, so `is_end` decides: as a start it moves on to rich 6, as an
  // end back to rich 5. Source 20 has no run after it and gives 9 either way.
  for (Case c : {Case{0, false, 0}, Case{4, true, 4}, Case{5, false, 5}, Case{6, false, 6}, Case{6, true, 5},
                 Case{7, false, 6}, Case{10, true, 9}, Case{20, false, 9}, Case{20, true, 9}}) {
    EXPECT_EQ(rich_text_utf8_ix_from_utf8_ix(runs, c.utf8, c.is_end), c.rich)
        << "utf8 " << c.utf8 << " is_end " << c.is_end;
  }
}

TEST(RichTextLayoutOffsets, WithoutRunsEverythingIsZero) {
  CodeBlockTag code;  // a code block whose text has not arrived has no source pieces
  // The block contributes no ranges, so the conversions have no run to snap to and must answer 0.
  RichTextLayout layout = layout_of({Tag{code}, TagEnd{CodeBlockTagEnd{}}});
  EXPECT_TRUE(layout.text_rich_text_ranges().empty());
  EXPECT_EQ(utf8_ix_from_rich_text_utf8_ix(layout, 4, false), 0u);
  EXPECT_EQ(unclamped_utf8_ix_from_rich_text_utf8_ix(layout, 4), 0u);
  EXPECT_EQ(rich_text_utf8_ix_from_utf8_ix(layout.text_rich_text_ranges(), 4, true), 0u);
}

TEST(RichTextLayoutOffsets, ADecodedEntityMapsAsAWhole) {
  // "AT&amp;T": "&" (one rich byte) stands for five source bytes.
  RichTextLayout layout = layout_of({Text{{{0, 0}, {2, 2}}, std::nullopt}, Text{{{2, 2}, {7, 3}}, SharedString("&")},
                                     Text{{{7, 3}, {8, 4}}, std::nullopt}});
  // Rich 3 is both the entity's end and the start of the final "T", and both stand at source 7.
  EXPECT_EQ(utf8_ix_from_rich_text_utf8_ix(layout, 3, true), 7u);
  EXPECT_EQ(utf8_ix_from_rich_text_utf8_ix(layout, 4, true), 8u);
  // Adding the difference at the entity's start, 2 - 2 = 0, would give 3, a place inside the
  // entity's source; its end has to map to its end.
  EXPECT_EQ(unclamped_utf8_ix_from_rich_text_utf8_ix(layout, 3), 7u);
  std::span<const RichTextRange> runs = layout.text_rich_text_ranges();
  EXPECT_EQ(rich_text_utf8_ix_from_utf8_ix(runs, 7, false), 3u);
  EXPECT_EQ(rich_text_utf8_ix_from_utf8_ix(runs, 4, false), 2u);  // inside the entity: its start
}

TEST(RichTextLayoutOffsets, CodePiecesAreRuns) {
  CodeBlockTag code;
  code.text_rich_text_range = {{8, 0}, {14, 4}};
  code.code = SharedString("a\nb\n");
  // The source skips bytes 10 and 11 between the code lines while the shown code has no gap, so
  // rich 2 ends one piece and starts the next. Rich 3 is then 12 + 1 = 13 in the source.
  code.source_runs = {{{8, 0}, {10, 2}}, {{12, 2}, {14, 4}}};
  RichTextLayout layout = layout_of({Tag{code}, TagEnd{CodeBlockTagEnd{}}});
  EXPECT_EQ(utf8_ix_from_rich_text_utf8_ix(layout, 3, false), 13u);
  EXPECT_EQ(rich_text_utf8_ix_from_utf8_ix(layout.text_rich_text_ranges(), 12, false), 2u);
  // The conversions see two pieces, but copying sees the block as one run with its code whole.
  ASSERT_EQ(layout.shown_runs().size(), 1u);
  EXPECT_EQ(layout.shown_runs()[0].text, std::optional<SharedString>("a\nb\n"));
}

// Spans laid out in a window of the test platform: every character is 10 pixels wide and every
// line 20 pixels high.
class RichTextLayoutGeometry : public testing::Test {
 protected:
  // The root is built anew at each draw from `texts_` and `width_`, so a test changes those and
  // redraws the same window. The column stacks the spans: with one line each, span i covers y from
  // 20 * i to 20 * i + 20.
  RichTextLayoutGeometry()
      : window_(
            [this](dore::Window&, dore::App&) {
              dore::StyleRefinement style;
              style.display = dore::Display::Flex;
              style.flex_direction = dore::FlexDirection::Column;
              style.size.width = dore::Length::pixels(width_);
              style.text.font_size = dore::FixedLength::pixels(10);
              style.text.line_height = dore::RelativeLength::pixels(20);
              dore::Div root(style);
              // Each draw replaces the layouts, which keeps `layouts_[i]` the layout of
              // `texts_[i]`.
              layouts_.clear();
              for (const std::string& text : texts_) {
                dore::Span span{dore::SharedString(text)};
                // The layout handle is taken while the span is still here; the next statement
                // moves the span into the tree.
                layouts_.push_back(span.layout());
                root = std::move(root).child(std::move(span));
              }
              return dore::into_any_element(std::move(root));
            },
            {px(400), px(300)}) {}

  // Lays `texts` out, one span under the other; span i shows rich offsets from `starts[i]`.
  RichTextLayout lay_out(std::vector<std::string> texts, std::vector<std::size_t> starts, std::vector<SpanLink> links = {},
                         float width = 300) {
    // The builder reads these members, so they are set before the redraw, and `layouts_` matches
    // them only after it.
    texts_ = std::move(texts);
    width_ = width;
    window_.redraw();
    std::vector<RichTextSpanLayout> spans;
    RichTextMarkups markups;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      std::size_t n = texts_[i].size();
      // Source and rich offsets are equal here, so the geometry results do not hang on a
      // conversion.
      RichTextRange range{{starts[i], starts[i]}, {starts[i] + n, starts[i] + n}};
      spans.push_back({layouts_[i], range});
      markups.push_back(Text{range, std::nullopt});
    }
    return layout_of(std::move(markups), std::move(spans), std::move(links));
  }

  std::vector<std::string> texts_;
  float width_ = 300;
  std::vector<std::shared_ptr<dore::SharedSpanLayout>> layouts_;
  // Declared last, so the members its builder reaches through `this` are constructed before the
  // window and destroyed after it.
  dore::test::DivWindow window_;
};

TEST_F(RichTextLayoutGeometry, PointsMapIntoTheSpans) {
  RichTextLayout layout = lay_out({"hello world", "next"}, {0, 12});
  // x 35 falls in the fourth 10-pixel cell, which starts at offset 3. On the second row x 15 gives
  // 1, and the span's start of 12 makes that 13.
  EXPECT_EQ(rich_text_utf8_ix_for_position(layout, {px(35), px(10)}), 3u);
  EXPECT_EQ(rich_text_utf8_ix_for_position(layout, {px(15), px(30)}), 13u);
  // Above the first span: its start; left of a span maps into it; below all: the end.
  EXPECT_EQ(rich_text_utf8_ix_for_position(layout, {px(35), px(-5)}), 0u);
  EXPECT_EQ(rich_text_utf8_ix_for_position(layout, {px(-20), px(30)}), 12u);
  EXPECT_EQ(rich_text_utf8_ix_for_position(layout, {px(20), px(200)}), 16u);
  EXPECT_EQ(rich_text_utf8_ix_for_position(layout_of({}), {px(5), px(5)}), 0u);
}

TEST_F(RichTextLayoutGeometry, WrappedLinesMapBelowEachOther) {
  // Five characters fit in 50 pixels, so "aaaa " fills the first line and "bbbb" starts the second
  // at offset 5. The point at x 15 gives 5 + 1 = 6, and the caret of 7 stands at x 2 * 10 = 20.
  RichTextLayout layout = lay_out({"aaaa bbbb"}, {0}, {}, 50);
  EXPECT_EQ(rich_text_utf8_ix_for_position(layout, {px(15), px(30)}), 6u);
  dore::CaretPosition caret = *position_for_rich_text_utf8_ix(layout, 7);
  EXPECT_EQ(caret, (dore::CaretPosition{px(20), px(20), px(20)}));
}

TEST_F(RichTextLayoutGeometry, CaretsBelongToTheFirstSpanHoldingTheOffset) {
  RichTextLayout layout = lay_out({"hello", "next"}, {0, 5});
  // Offset 5 ends the first span and starts the second: the first answers.
  EXPECT_EQ(*position_for_rich_text_utf8_ix(layout, 5), (dore::CaretPosition{px(50), px(0), px(20)}));
  EXPECT_EQ(*position_for_rich_text_utf8_ix(layout, 7), (dore::CaretPosition{px(20), px(20), px(20)}));
  // Past every span the last answers, at its bounds' bottom-right corner.
  EXPECT_EQ(*position_for_rich_text_utf8_ix(layout, 30), (dore::CaretPosition{px(300), px(40), px(20)}));
  // Without spans there is no caret to place, so the answer is empty, whereas a point query falls
  // back to 0.
  EXPECT_EQ(position_for_rich_text_utf8_ix(layout_of({}), 0), std::nullopt);
}

TEST_F(RichTextLayoutGeometry, LinksAreFoundUnderThePointerEdgesIncluded) {
  // The link covers rich offsets 3 to 7, the word "here", drawn from x 30 to x 70.
  RichTextLayout layout = lay_out({"go here", "x"}, {0, 8}, {SpanLink{SharedString("https://a"), {3, 7}}});
  EXPECT_EQ(span_link_for_position(layout, {px(45), px(10)})->url.view(), "https://a");
  EXPECT_EQ(span_link_for_position(layout, {px(15), px(10)}), nullptr);
  // The first span is 70 pixels wide and 20 high; its bottom-right corner still counts.
  EXPECT_NE(span_link_for_position(layout, {px(69), px(20)}), nullptr);
  // This point is below both spans. An offset query would still answer from the last span, but a
  // link is found only inside a span.
  EXPECT_EQ(span_link_for_position(layout, {px(200), px(100)}), nullptr);
}

TEST_F(RichTextLayoutGeometry, ASelectionOnOneLineTakesThatLinesSegment) {
  // The starts leave one offset for the separator after a text: the three cover 0 to 3, 4 to 7 and
  // 8 to 13.
  RichTextLayout layout = lay_out({"one", "two", "three"}, {0, 4, 8});
  // Only offsets 5 to 6 are selected, yet the segment is the whole 30-pixel line: it is not cut at
  // the carets.
  auto on_one_line = selection_segments(layout, std::pair<std::size_t, std::size_t>{5, 6}, {px(10), px(20)},
                                        {px(20), px(20)}, px(20));
  EXPECT_THAT(on_one_line, testing::ElementsAre(dore::Bounds<Pixels>{{px(0), px(20)}, {px(30), px(20)}}));
  // Offset 10 is 2 bytes into the third text, hence the end caret at x 20 on the row at y 40.
  auto over_three = selection_segments(layout, std::pair<std::size_t, std::size_t>{1, 10}, {px(10), px(0)},
                                       {px(20), px(40)}, px(20));
  ASSERT_EQ(over_three.size(), 3u);
  EXPECT_EQ(over_three[1], (dore::Bounds<Pixels>{{px(0), px(20)}, {px(30), px(20)}}));
  // A caret left of the end line's text selects nothing there.
  auto to_line_start = selection_segments(layout, std::pair<std::size_t, std::size_t>{1, 9}, {px(10), px(0)},
                                          {px(-1), px(40)}, px(20));
  EXPECT_EQ(to_line_start.size(), 2u);
}

}  // namespace
}  // namespace headless::rich_text
