#include <gtest/gtest.h>

#include "dore/text/line_box_state.h"
#include "dore/text/text_test_fixture.h"

namespace dore {
namespace {

using test::segment_texts;
using Texts = std::vector<std::string>;

TEST(LineLayout, WithoutWrapWidthIsOneSegmentOfTheShapedSize) {
  test::TextFixture f;
  auto state = f.layout("hello world", std::nullopt);
  ASSERT_EQ(state->segments.size(), 1u);
  EXPECT_EQ(state->segments[0].len, 11u);
  EXPECT_EQ(state->size, (Size<Pixels>{px(110), px(20)}));
  EXPECT_EQ(state->segments[0].width, px(110));
  EXPECT_FALSE(state->wrap_width.has_value());
}

TEST(LineLayout, MixedRunsShapeAsOneLineInTextOrder) {
  test::TextFixture f;
  f.platform->add_family("Mono");
  FontId mono = f.font("Mono");
  std::vector<LineLayoutRun> runs{{2, f.font(), px(10), px(20)}, {3, mono, px(20), px(20)}};
  auto state = f.context.line_box_state_cache.compute_line_box_state(
      LineCacheKeyRef{"abcde", runs, std::nullopt, std::nullopt, std::nullopt, std::nullopt, nullptr});
  ASSERT_EQ(state->line().items.size(), 2u);
  const auto& second = std::get<GlyphRun>(state->line().items[1]);
  EXPECT_EQ(second.font_id, mono);
  EXPECT_EQ(second.utf8_ix, 2u);
  EXPECT_EQ(second.line_item_ix, 1u);
  EXPECT_EQ(second.x, px(20));
  EXPECT_EQ(second.glyphs[1].position.x, px(40));
  EXPECT_EQ(state->line().size.width, px(80));
}

struct WrapCase {
  const char* name;
  std::string text;
  float width;
  std::optional<OverflowWrap> mode;
  std::optional<std::size_t> clamp;
  Texts lines;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class Wrapping : public testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksIntoTheExpectedVisualLines) {
  const WrapCase& c = GetParam();
  test::TextFixture f;
  auto state = f.layout(c.text, c.width, c.clamp, c.mode);
  EXPECT_EQ(segment_texts(c.text, *state), c.lines);
}

// Every character is 10 px wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wrapping,
    testing::Values(
        WrapCase{"SpaceAfterAFittingWordHangs", "aaa bbb ccc", 70, std::nullopt, std::nullopt, {"aaa bbb ", "ccc"}},
        WrapCase{"WordThatOverflowsMovesDown", "aaa bbb ccc", 50, std::nullopt, std::nullopt, {"aaa ", "bbb ", "ccc"}},
        WrapCase{"RunOfSpacesHangs", "ab     cd", 30, std::nullopt, std::nullopt, {"ab     ", "cd"}},
        WrapCase{"OverlongWordBreaksAtFirstOverflow", "abcdef", 25, std::nullopt, std::nullopt, {"ab", "cd", "ef"}},
        WrapCase{"OverlongWordAfterAWord", "ab cdefgh", 40, std::nullopt, std::nullopt, {"ab ", "cdef", "gh"}},
        WrapCase{"OverlongMultiByteWordByCharacter",
                 "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                 25,
                 std::nullopt,
                 std::nullopt,
                 {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        WrapCase{"CombiningMarksStayWithTheirBase",
                 "e\xCC\x81"
                 "e\xCC\x81"
                 "e\xCC\x81",
                 15,
                 std::nullopt,
                 std::nullopt,
                 {"e\xCC\x81", "e\xCC\x81", "e\xCC\x81"}},
        WrapCase{
            "BreaksBeforePunctuationThatIsNoWordCharacter", "foo/bar", 50, std::nullopt, std::nullopt, {"foo", "/bar"}},
        WrapCase{"BreakWordBreaksOverlongWords",
                 "aaa bbbbbbbb",
                 50,
                 OverflowWrap::WrapBreakWord,
                 std::nullopt,
                 {"aaa ", "bbbbb", "bbb"}},
        WrapCase{"AnywhereBreaksInsideWords", "aaa bbb", 50, OverflowWrap::WrapAnywhere, std::nullopt, {"aaa b", "bb"}},
        WrapCase{"ClampKeepsTheRestInTheLastSegment", "aa bb cc dd", 30, std::nullopt, 2u, {"aa ", "bb cc dd"}},
        WrapCase{"ClampOfOneKeepsOneVisualLine", "aa bb cc dd", 30, std::nullopt, 1u, {"aa bb cc dd"}},
        WrapCase{"FitsOnOneLine", "aa bb", 100, std::nullopt, std::nullopt, {"aa bb"}},
        WrapCase{"SingleCharacterWiderThanTheLineStays", "a", 5, std::nullopt, std::nullopt, {"a"}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// A width the whole line fits in (its own, as a max-content measurement asks next, or more) gives
// one visual line as tall as the line and as wide as its shaping; a hair less breaks it, and
// spaces past the width still hang.
TEST(LineLayout, ALineWithinTheWidthIsOneVisualLineOfItsShapedSize) {
  struct Case {
    std::string text;
    float width;
    Texts lines;
  };
  const Case cases[] = {
      {"hello world", 110, {"hello world"}},
      {"hello world", 5000, {"hello world"}},
      {"hello world", 109.5f, {"hello ", "world"}},
      {"hello   ", 50, {"hello   "}},
      {"\xE4\xBD\xA0\xE5\xA5\xBD \xC3\xA9t\xC3\xA9", 60, {"\xE4\xBD\xA0\xE5\xA5\xBD \xC3\xA9t\xC3\xA9"}},
      {"\xE4\xBD\xA0\xE5\xA5\xBD \xC3\xA9t\xC3\xA9", 59, {"\xE4\xBD\xA0\xE5\xA5\xBD ", "\xC3\xA9t\xC3\xA9"}},
  };
  for (const Case& c : cases) {
    test::TextFixture f;
    auto unwrapped = f.layout(c.text, std::nullopt);
    auto state = f.layout(c.text, c.width);
    EXPECT_EQ(segment_texts(c.text, *state), c.lines) << c.text << " at " << c.width;
    EXPECT_EQ(state->wrap_width, px(c.width)) << c.text;
    if (c.lines.size() != 1) continue;
    const Size<Pixels> shaped = unwrapped->size;
    EXPECT_EQ(state->segments, (std::vector<Segment>{{{0, 0}, 0, c.text.size(), {}, shaped.height, shaped.width}}))
        << c.text << " at " << c.width;
    EXPECT_EQ(state->size, (Size<Pixels>{px(c.width).min(shaped.width), shaped.height})) << c.text;
    EXPECT_EQ(state->line(), unwrapped->line()) << c.text;
  }
}

TEST(LineLayout, WrappedSegmentsMeasureFromTheirStartsAndTheSizeIsCappedAtTheWidth) {
  test::TextFixture f;
  auto state = f.layout("aaa bbb ccc", 70);
  ASSERT_EQ(state->segments.size(), 2u);
  EXPECT_EQ(state->segments[0].width, px(80));  // the hanging space included
  EXPECT_EQ(state->segments[1].position_x_in_line, px(80));
  EXPECT_EQ(state->segments[1].width, px(30));
  EXPECT_EQ(state->segments[1].segment_line_ix, (SegmentLineIx{0, 8}));
  EXPECT_EQ(state->size, (Size<Pixels>{px(70), px(40)}));
  EXPECT_EQ(state->wrap_width, px(70));
}

TEST(LineLayout, InlineElementsSplitRunsAndShiftWhatFollows) {
  test::TextFixture f;
  std::vector<SpanElementLayout> elements{{{{px(0), px(3)}, {px(30), px(25)}}, 1},
                                          {{{px(0), px(0)}, {px(5), px(5)}}, 2}};
  auto state = f.layout("ab", std::nullopt, std::nullopt, std::nullopt, elements);
  const auto& items = state->line().items;
  ASSERT_EQ(items.size(), 4u);
  const auto& a = std::get<GlyphRun>(items[0]);
  EXPECT_EQ(a.len, 1u);
  EXPECT_EQ(a.width, px(10));
  const auto& element = std::get<SpanElement>(items[1]);
  EXPECT_EQ(element.bounds, (Bounds<Pixels>{{px(10), px(3)}, {px(30), px(25)}}));
  const auto& b = std::get<GlyphRun>(items[2]);
  EXPECT_EQ(b.utf8_ix, 1u);
  EXPECT_EQ(b.x, px(40));
  EXPECT_EQ(b.glyphs[0].position.x, px(40));
  EXPECT_EQ(b.line_item_ix, 2u);
  EXPECT_EQ(std::get<SpanElement>(items[3]).bounds.origin.x, px(50));  // at the line's end
  EXPECT_EQ(state->line().size, (Size<Pixels>{px(55), px(25)}));
  EXPECT_FALSE(state->span_element_layouts.has_value());
}

TEST(LineLayout, WrappedInlineElementsArePlacedOnTheirVisualLine) {
  test::TextFixture f;
  std::vector<SpanElementLayout> elements{{{{px(0), px(0)}, {px(10), px(30)}}, 5}};
  auto state = f.layout("aaa bb", 50, std::nullopt, std::nullopt, elements);
  EXPECT_EQ(segment_texts("aaa bb", *state), (Texts{"aaa ", "bb"}));
  ASSERT_TRUE(state->span_element_layouts.has_value());
  ASSERT_EQ(state->span_element_layouts->size(), 1u);
  // After the "b" at x 40 on the second line, below the first.
  EXPECT_EQ((*state->span_element_layouts)[0].bounds.origin, (Point<Pixels>{px(10), px(20)}));
  EXPECT_EQ(state->segments[1].height, px(30));
  EXPECT_EQ(state->size.height, px(50));
}

TEST(LineLayout, AnElementAfterASpaceWrapsWithTheWordThatFollowsIt) {
  test::TextFixture f;
  std::vector<SpanElementLayout> elements{{{{px(0), px(0)}, {px(30), px(20)}}, 3}};
  auto state = f.layout("aa bb", 50, std::nullopt, std::nullopt, elements);
  EXPECT_EQ(segment_texts("aa bb", *state), (Texts{"aa ", "bb"}));
  EXPECT_EQ(state->segments[1].position_x_in_line, px(30));
  EXPECT_EQ(state->segments[1].width, px(50));
  ASSERT_TRUE(state->span_element_layouts.has_value());
  EXPECT_EQ((*state->span_element_layouts)[0].bounds.origin, (Point<Pixels>{px(0), px(20)}));
}

TEST(LineLayout, AnElementInsideAnOverlongWordStaysOnTheLineItIsDrawnOn) {
  test::TextFixture f;
  std::vector<SpanElementLayout> elements{{{{px(0), px(0)}, {px(30), px(20)}}, 2}};
  auto state = f.layout("aabb", 50, std::nullopt, std::nullopt, elements);
  EXPECT_EQ(segment_texts("aabb", *state), (Texts{"aa", "bb"}));
  ASSERT_TRUE(state->span_element_layouts.has_value());
  // After "aa" on the first line, not left of the second line's start.
  EXPECT_EQ((*state->span_element_layouts)[0].bounds.origin, (Point<Pixels>{px(20), px(0)}));
}

TEST(LineBoxStateCache, KeepsLinesAskedForInConsecutiveFrames) {
  test::TextFixture f;
  auto first = f.layout("hello", std::nullopt);
  EXPECT_EQ(f.layout("hello", std::nullopt), first);
  f.context.line_box_state_cache.finish_frame();
  EXPECT_EQ(f.layout("hello", std::nullopt), first);
  EXPECT_EQ(f.platform->layout_line_calls(), 1u);
  EXPECT_NE(f.layout("hello", 30.0f), first);  // another wrap width is another key
  EXPECT_EQ(f.layout("hello", 30.0f), f.layout("hello", 30.0f));
  EXPECT_EQ(f.platform->layout_line_calls(), 1u);  // wrapped from the unwrapped line's shaping

  f.context.line_box_state_cache.finish_frame();
  f.context.line_box_state_cache.finish_frame();  // a frame that did not ask
  f.layout("hello", std::nullopt);
  EXPECT_EQ(f.platform->layout_line_calls(), 2u);
}

// A line wrapped at a width takes the shaping of the same text and runs laid out unwrapped, in
// this frame or the last, and wraps it as shaping anew would; text, runs and inline elements that
// differ are shaped anew, as is a line whose unwrapped layout is gone.
TEST(LineBoxStateCache, WrappedLinesReuseTheUnwrappedShaping) {
  const std::string text = "one two three four five six";
  test::TextFixture fresh;
  auto expected_60 = fresh.layout(text, 60);
  auto expected_90 = fresh.layout(text, 90);

  test::TextFixture f;
  auto& cache = f.context.line_box_state_cache;
  auto unwrapped = f.layout(text, std::nullopt);
  ASSERT_EQ(f.platform->layout_line_calls(), 1u);
  auto at_60 = f.layout(text, 60);
  EXPECT_EQ(f.platform->layout_line_calls(), 1u);
  EXPECT_EQ(at_60->segments, expected_60->segments);
  EXPECT_EQ(at_60->size, expected_60->size);
  EXPECT_EQ(at_60->line(), unwrapped->line());
  // The glyphs are held once for both widths, and once for a width the line fits unbroken.
  EXPECT_EQ(at_60->shared_line, unwrapped->shared_line);
  auto at_1000 = f.layout(text, 1000);
  EXPECT_EQ(at_1000->segments.size(), 1u);
  EXPECT_EQ(at_1000->shared_line, unwrapped->shared_line);
  EXPECT_EQ(segment_texts(text, *at_60), segment_texts(text, *expected_60));

  cache.finish_frame();  // the unwrapped line is last frame's now
  auto at_90 = f.layout(text, 90);
  EXPECT_EQ(f.platform->layout_line_calls(), 1u);
  EXPECT_EQ(at_90->segments, expected_90->segments);
  EXPECT_EQ(at_90->size, expected_90->size);

  f.layout(text + "!", 60);  // another text
  EXPECT_EQ(f.platform->layout_line_calls(), 2u);
  std::vector<SpanElementLayout> elements{{{{px(0), px(0)}, {px(10), px(10)}}, 3}};
  f.layout(text, 60, std::nullopt, std::nullopt, elements);  // with an inline element
  EXPECT_EQ(f.platform->layout_line_calls(), 3u);
  std::vector<LineLayoutRun> bigger{LineLayoutRun{text.size(), f.font(), px(12), px(20)}};
  cache.compute_line_box_state(
      LineCacheKeyRef{text, bigger, std::nullopt, px(70), std::nullopt, std::nullopt, nullptr});
  EXPECT_EQ(f.platform->layout_line_calls(), 4u);  // other runs

  cache.finish_frame();
  cache.finish_frame();  // two frames that did not ask: the unwrapped line is gone
  f.layout(text, 80);
  EXPECT_EQ(f.platform->layout_line_calls(), 5u);
}

// The states of one line at several widths hold one shaped line; a state that places inline
// elements in it takes a copy, so the shared glyphs stay where shaping put them, and every width
// still draws as a fresh layout would.
TEST(LineBoxState, ALineSharedBetweenWidthsStaysAsShapedWhenOneOfThemPlacesElements) {
  const std::string text = "one two three four five six";
  std::vector<SpanElementLayout> elements{{{{px(0), px(0)}, {px(30), px(10)}}, 4}};
  test::TextFixture fresh;
  auto expected_60 = fresh.layout(text, 60);
  auto expected_with_elements = fresh.layout(text, 60, std::nullopt, std::nullopt, elements);

  test::TextFixture f;
  auto unwrapped = f.layout(text, std::nullopt);
  const Line shaped = unwrapped->line();
  auto at_60 = f.layout(text, 60);
  ASSERT_EQ(at_60->shared_line, unwrapped->shared_line);
  std::vector<LineLayoutRun> runs{LineLayoutRun{text.size(), f.font(), px(10), px(20)}};
  LineBoxState with_elements = build_line_box_state(
      unwrapped->shared_line, LineCacheKeyRef{text, runs, elements, px(60), std::nullopt, std::nullopt, nullptr});
  EXPECT_NE(with_elements.shared_line, unwrapped->shared_line);
  EXPECT_EQ(with_elements.line(), expected_with_elements->line());
  EXPECT_EQ(with_elements.segments, expected_with_elements->segments);
  EXPECT_EQ(with_elements.span_element_layouts, expected_with_elements->span_element_layouts);
  EXPECT_EQ(unwrapped->line(), shaped);
  EXPECT_EQ(at_60->segments, expected_60->segments);
  EXPECT_EQ(at_60->line(), expected_60->line());
  // Released by every state but one, the line stays whole for that one.
  std::shared_ptr<const Line> line = at_60->shared_line;
  unwrapped.reset();
  f.context.line_box_state_cache.finish_frame();
  f.context.line_box_state_cache.finish_frame();
  EXPECT_EQ(line.use_count(), 2);
  EXPECT_EQ(at_60->line(), shaped);
}

// A wrapped line the cache lacks is looked up unwrapped only while a generation holds an unwrapped
// line, wherever that line was moved (asked for, carried into the last frame, replayed,
// truncated); a lack costs two look-ups, one a generation.
TEST(LineBoxStateCache, AMissingWrappedLineIsLookedUpUnwrappedOnlyWhileSomeLineIsUnwrapped) {
  test::TextFixture f;
  auto& cache = f.context.line_box_state_cache;
  auto lookups_of = [&](std::string_view text, std::optional<float> width) {
    const std::size_t before = cache.lookups();
    f.layout(text, width);
    return cache.lookups() - before;
  };
  EXPECT_EQ(lookups_of("aaa bbb", 40.0f), 2u);
  EXPECT_EQ(lookups_of("ccc ddd", std::nullopt), 2u);
  EXPECT_EQ(lookups_of("eee fff", 40.0f), 3u);  // and unwrapped in this frame, which holds one
  const std::size_t calls = f.platform->layout_line_calls();
  EXPECT_EQ(lookups_of("ccc ddd", 40.0f), 3u);  // found unwrapped in this frame
  EXPECT_EQ(f.platform->layout_line_calls(), calls);

  cache.finish_frame();  // the unwrapped line is last frame's
  EXPECT_EQ(lookups_of("ccc ddd", 30.0f), 3u);  // current, previous, previous unwrapped
  EXPECT_EQ(f.platform->layout_line_calls(), calls);
  cache.finish_frame();
  cache.finish_frame();  // gone
  EXPECT_EQ(lookups_of("ggg hhh", 40.0f), 2u);

  // Replayed into this frame and truncated back into the last one, it is still looked up.
  const std::size_t at = cache.key_count();
  f.layout("iii jjj", std::nullopt);
  cache.finish_frame();
  cache.reuse_line_box_states(at, at + 1);
  EXPECT_EQ(lookups_of("iii jjj", 40.0f), 3u);
  cache.truncate_line_box_states(0);
  EXPECT_EQ(lookups_of("iii jjj", 50.0f), 3u);  // current, previous, previous unwrapped
  EXPECT_EQ(f.platform->layout_line_calls(), calls + 2);
  cache.truncate_line_box_states(0);
  cache.finish_frame();
  cache.finish_frame();
  EXPECT_EQ(lookups_of("kkk lll", 40.0f), 2u);
}

TEST(LineBoxStateCache, ReplayedRangesSurviveAFrameWithoutLookups) {
  test::TextFixture f;
  auto& cache = f.context.line_box_state_cache;
  f.layout("one", std::nullopt);
  std::size_t start = cache.key_count();
  f.layout("two", std::nullopt);
  f.layout("three", std::nullopt);
  std::size_t end = cache.key_count();
  EXPECT_EQ(end, 3u);
  cache.finish_frame();
  cache.reuse_line_box_states(start, end);
  EXPECT_EQ(cache.key_count(), 2u);
  cache.finish_frame();
  std::size_t calls = f.platform->layout_line_calls();
  f.layout("two", std::nullopt);
  f.layout("three", std::nullopt);
  EXPECT_EQ(f.platform->layout_line_calls(), calls);
  f.layout("one", std::nullopt);  // not replayed: gone
  EXPECT_EQ(f.platform->layout_line_calls(), calls + 1);
}

TEST(LineBoxStateCache, TruncatedKeysAreAskedForAgainWithoutALayout) {
  test::TextFixture f;
  auto& cache = f.context.line_box_state_cache;
  auto kept = f.layout("kept", std::nullopt);
  std::size_t mark = cache.key_count();
  auto dropped = f.layout("dropped", std::nullopt);
  cache.truncate_line_box_states(mark);
  EXPECT_EQ(cache.key_count(), mark);
  std::size_t calls = f.platform->layout_line_calls();
  // Asked again, the line is recorded for this frame once more, from the same layout.
  EXPECT_EQ(f.layout("dropped", std::nullopt), dropped);
  EXPECT_EQ(cache.key_count(), mark + 1);
  EXPECT_EQ(f.platform->layout_line_calls(), calls);
  // Not asked again, it is gone once the frame finishes; the line before the mark lives on.
  cache.truncate_line_box_states(mark);
  cache.finish_frame();
  EXPECT_EQ(f.layout("kept", std::nullopt), kept);
  EXPECT_EQ(f.platform->layout_line_calls(), calls);
  f.layout("dropped", std::nullopt);
  EXPECT_EQ(f.platform->layout_line_calls(), calls + 1);
}

// Long shared texts are looked up by a hash kept for their buffer while frames ask for them: the
// same text in another buffer finds the same line, another text of the same length its own, and
// a text made where a released one lay is hashed for what it holds.
TEST(LineBoxStateCache, LongSharedTextsAreFoundByTheirOwnText) {
  test::TextFixture f;
  auto& cache = f.context.line_box_state_cache;
  auto long_text = [](char first) {
    std::string text;
    for (int i = 0; text.size() < 6000; ++i) text += std::string(1, static_cast<char>(first + i % 3)) + "bc de ";
    return text;
  };
  std::vector<LineLayoutRun> runs{LineLayoutRun{long_text('a').size(), f.font(), px(10), px(20)}};
  test::TextFixture fresh;
  auto segments_of = [&](const SharedString& text) {
    return segment_texts(text.view(), *fresh.layout(text.view(), 100));
  };
  auto lay_out = [&](const SharedString& text) {
    return cache.compute_line_box_state(
        LineCacheKeyRef{text.view(), runs, std::nullopt, px(100), std::nullopt, std::nullopt, &text});
  };

  std::optional<SharedString> a(SharedString(long_text('a')));
  auto from_a = lay_out(*a);
  EXPECT_EQ(lay_out(*a), from_a);
  EXPECT_EQ(lay_out(SharedString(long_text('a'))), from_a);  // the same text in another buffer
  EXPECT_EQ(f.platform->layout_line_calls(), 1u);
  SharedString b(long_text('x'));
  ASSERT_EQ(b.size(), a->size());
  auto from_b = lay_out(b);
  EXPECT_NE(from_b, from_a);
  EXPECT_EQ(segment_texts(b.view(), *from_b), segments_of(b));
  EXPECT_NE(segments_of(b), segments_of(SharedString(long_text('a'))));
  EXPECT_EQ(f.platform->layout_line_calls(), 2u);

  cache.finish_frame();
  EXPECT_EQ(lay_out(*a), from_a);  // last frame's, kept
  EXPECT_EQ(f.platform->layout_line_calls(), 2u);

  // Released by its holder and by two frames that did not ask for it, the text's buffer may
  // hold another text next.
  a.reset();
  from_a.reset();
  cache.finish_frame();
  cache.finish_frame();
  for (char first : {'k', 'p', 's'}) {
    SharedString next(long_text(first));
    auto state = lay_out(next);
    EXPECT_EQ(segment_texts(next.view(), *state), segments_of(next));
  }
}

}  // namespace
}  // namespace dore
