#include "dore/text/text_shaper.h"

#include <gtest/gtest.h>

#include "dore/text/text_test_fixture.h"

namespace dore {
namespace {

TEST(ShapeText, EmptyTextIsOneEmptyLineOfTheEmptyLineHeight) {
  test::TextFixture f;
  auto boxes = f.shape("", 100.0f);
  ASSERT_EQ(boxes.size(), 1u);
  ASSERT_EQ(boxes[0].state->segments.size(), 1u);
  EXPECT_EQ(boxes[0].state->segments[0].width, px(0));
  EXPECT_EQ(boxes[0].state->size, (Size<Pixels>{px(0), px(20)}));
  EXPECT_EQ(f.platform->layout_line_calls(), 0u);
}

TEST(ShapeText, CutsAtLineFeeds) {
  test::TextFixture f;
  auto boxes = f.shape("a\n");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].utf8_ix, 0u);
  EXPECT_EQ(boxes[0].len(), 1u);
  EXPECT_EQ(boxes[1].utf8_ix, 2u);
  EXPECT_EQ(boxes[1].len(), 0u);
  auto three = f.shape("ab\n\ncd");
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[2].utf8_ix, 4u);
  EXPECT_EQ(three[2].width(), px(20));
}

TEST(ShapeText, SplitsARunAcrossALineFeedAndMergesRunsThatShapeAlike) {
  test::TextFixture f;
  Hsla red{0, 1, 0.5f, 1};
  Hsla blue{0.66f, 1, 0.5f, 1};
  // "ab\nc" red, "d" blue: the line feed takes one byte of the red run.
  std::vector<LineRun> runs{f.run(4, red), f.run(1, blue)};
  auto boxes = shape_text(f.context, SharedString("ab\ncd"), runs, std::nullopt, px(20), std::nullopt, std::nullopt,
                          std::nullopt);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].line_style_runs, (std::vector<LineStyleRun>{{2, red, {}, {}, {}}}));
  EXPECT_EQ(boxes[1].line_style_runs, (std::vector<LineStyleRun>{{1, red, {}, {}, {}}, {1, blue, {}, {}, {}}}));
  // Colour alone does not split shaping: one glyph run for "cd".
  EXPECT_EQ(boxes[1].state->line().items.size(), 1u);
}

TEST(ShapeText, LineClampCountsVisualLinesAcrossHardLines) {
  test::TextFixture f;
  auto boxes = f.shape("aaa bbb\nccc", 40.0f, 2u);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].state->segments.size(), 2u);
  EXPECT_EQ(f.shape("aaa\nbbb\nccc", 40.0f, 2u).size(), 2u);
  // The second hard line gets what is left of the clamp: one visual line.
  auto rest = f.shape("aaa\nbbb ccc", 40.0f, 2u);
  ASSERT_EQ(rest.size(), 2u);
  EXPECT_EQ(rest[1].state->segments.size(), 1u);
}

TEST(ShapeText, ReusesTheWindowCacheForUnchangedLines) {
  test::TextFixture f;
  f.shape("one\ntwo");
  f.context.line_box_state_cache.finish_frame();
  f.shape("one\ntwo");
  EXPECT_EQ(f.platform->layout_line_calls(), 2u);
}

TEST(ShapeText, EqualHardLinesOfAnUnclampedTextShareOneLayout) {
  test::TextFixture f;
  auto boxes = f.shape("same line\nother\nsame line\nsame line", 40.0f);
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(f.platform->layout_line_calls(), 2u);
  EXPECT_EQ(boxes[0].state, boxes[2].state);
  EXPECT_EQ(boxes[2].state, boxes[3].state);
  EXPECT_EQ(boxes[3].utf8_ix, 26u);
  // With a clamp, what is left of it belongs to each line's key: the last line gets one row.
  auto clamped = f.shape("aaa bbb\naaa bbb", 40.0f, 3u);
  ASSERT_EQ(clamped.size(), 2u);
  EXPECT_EQ(clamped[0].state->segments.size(), 2u);
  EXPECT_EQ(clamped[1].state->segments.size(), 1u);
}

TEST(ShapeText, ALongSharedTextIsSearchedForLineFeedsOnceWhileFramesShowIt) {
  test::TextFixture f;
  auto& cache = f.context.line_box_state_cache;
  const std::string words(6000, 'a');
  struct Case {
    const char* what;
    SharedString text;
    std::size_t lines;
  };
  const Case cases[] = {
      {"one long line", SharedString(words), 1},
      {"a long line and a short one", SharedString(words + "\nb"), 2},
  };
  for (const Case& c : cases) {
    const std::size_t before = cache.line_feed_searches();
    for (int frame = 0; frame < 3; ++frame) {
      auto boxes = shape_text(f.context, c.text, std::vector<LineRun>{f.run(c.text.size())}, std::nullopt, px(20),
                              std::nullopt, std::nullopt, std::nullopt);
      EXPECT_EQ(boxes.size(), c.lines) << c.what;
      cache.finish_frame();
    }
    EXPECT_EQ(cache.line_feed_searches(), before + 1) << c.what;
    // A copy is another text; one that two frames did not show is searched again.
    EXPECT_EQ(cache.has_line_feed(SharedString(c.text.view())), c.lines > 1) << c.what;
    EXPECT_EQ(cache.line_feed_searches(), before + 2) << c.what;
    cache.finish_frame();
    cache.finish_frame();
    EXPECT_EQ(cache.has_line_feed(c.text), c.lines > 1) << c.what;
    EXPECT_EQ(cache.line_feed_searches(), before + 3) << c.what;
  }
  // Short texts are searched each time: that costs less than a look-up.
  const std::size_t before = cache.line_feed_searches();
  const SharedString short_text("a\nb");
  EXPECT_TRUE(cache.has_line_feed(short_text));
  EXPECT_TRUE(cache.has_line_feed(short_text));
  EXPECT_FALSE(cache.has_line_feed(SharedString("ab")));
  EXPECT_EQ(cache.line_feed_searches(), before + 3);
}

}  // namespace
}  // namespace dore
