/*
 * Runs Spans and SpanBuilders through test windows whose fake text system gives every character
 * the same width, so expected sizes, breaks and offsets can be worked out by hand. A build
 * callback makes the Span anew for each frame and keeps a pointer to its shared layout, which the
 * test borrows after the frame to read lines and bounds. The fixture already draws once while it
 * is constructed, so some tests read results without asking for a frame. A borrow is exclusive, so
 * one must end before the same layout is borrowed again.
 */
#include "dore/span/span.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dore/div/div.h"
#include "dore/span/span_builder.h"
#include "dore/test_support/probe_element.h"
#include "dore/text/text_test_fixture.h"

namespace dore {
namespace {

using test::Probe;
using test::ProbeLog;
using test::sized;
using test::WindowFixture;
using ::testing::ElementsAre;

// The default text style in these windows: 16 px characters (the fake text system advances one
// em per character) on 26 px lines.
constexpr float kChar = 16;
constexpr float kLine = 26;

// Measures its child against `space` and places it at `origin`, as the frame does with tooltips
// and dragged views; the child runs under `text_style`.
struct Measured {
  using RequestLayoutState = std::monostate;
  using PrepaintState = std::monostate;

  AnyElement child;
  Size<LayoutSpace> space;
  Point<Pixels> origin;
  std::optional<TextStyleRefinement> text_style;
  // Shared, because the element is moved into an AnyElement before the frame runs; the test holds
  // a copy of the pointer and reads the size through it.
  std::shared_ptr<Size<Pixels>> measured = std::make_shared<Size<Pixels>>();

  std::optional<ElementId> id() const { return std::nullopt; }
  std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>&, Window& window,
                                                             App& app) {
    // The style is needed only around this call: the Span reads the window's text style while it
    // requests its layout and keeps the resulting runs for prepaint and paint.
    window.with_text_style(text_style, [&] { *measured = child.measure(space, window, app); });
    // The element itself is a fixed 1 x 1 leaf, so the child's size reaches the test through
    // `measured` and has no effect on the window's own layout.
    return {window.request_leaf_layout(sized(1, 1)), {}};
  }
  PrepaintState prepaint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, Window& window,
                         App& app) {
    window.with_element_offset(origin, [&] { child.prepaint(window, app); });
    return {};
  }
  void paint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, PrepaintState&, Window& window,
             App& app) {
    child.paint(window, app);
  }
};

// Every glyph rasterises to a 6 x 9 pixel tile, so painted text shows as sprites.
struct FakeGlyphs final : GlyphRasterSource {
  vara::Result<Bounds<PhysicalPixels>> glyph_raster_bounds(const GlyphRasterKey&) override {
    // The same bounds for every key, whatever the font size, so each tile hangs at one fixed
    // offset from its baseline. The baseline test compares sprite tops on that ground.
    return Bounds<PhysicalPixels>{{{1}, {-8}}, {{6}, {9}}};
  }
  TextRenderingMode rendering_mode(std::uint64_t, float) override { return TextRenderingMode::Grayscale; }
  vara::Result<GlyphRaster> rasterize_glyph(const GlyphRasterKey&, const Bounds<PhysicalPixels>& raster) override {
    // Four bytes for each pixel of the requested bounds: a 6 x 9 tile makes 216.
    std::size_t count = std::size_t(raster.size.width.value) * std::size_t(raster.size.height.value) * 4;
    return GlyphRaster{{raster.size.width.value, raster.size.height.value}, std::vector<std::uint8_t>(count, 1)};
  }
};

// Call it before the frame whose sprites a test counts.
void give_glyphs(WindowFixture& fx) { fx.window->set_glyph_raster_source(std::make_shared<FakeGlyphs>()); }

TextStyleRefinement nowrap() {
  TextStyleRefinement style;
  style.white_space = WhiteSpace::Nowrap;
  return style;
}

// A background makes text visible in the scene's quads, one for each visual line, so tests can
// tell where lines were painted without looking at glyphs.
TextStyleRefinement highlighted() {
  TextStyleRefinement style;
  style.background_color = Hsla{0.5f, 1, 0.5f, 1};
  return style;
}

// One span drawn per frame through `Measured`; what the test reads of it after the frame.
struct SpanFrames {
  // The fixture's first frame is drawn with these defaults. A test that assigns other values sees
  // them only after it calls frame().
  std::string text = "hello world foo";
  Size<LayoutSpace> space{LayoutSpace::exact(px(100)), LayoutSpace::exact(px(600))};
  Point<Pixels> origin{};
  std::optional<TextStyleRefinement> text_style;
  // Copied into each frame's Span, so later frames start from the same runs. Their lengths are in
  // bytes of `text`.
  std::vector<SpanStyleRun> runs;

  // Replaced in every frame by the new Span's own layout, so it shows the latest frame, and lines
  // reused between frames cannot have come from here.
  std::shared_ptr<SharedSpanLayout> layout;
  Size<Pixels> measured;
  std::shared_ptr<Size<Pixels>> measured_cell;

  // Has to stay the last data member: members are initialised in declaration order, and the
  // fixture calls this lambda while it is being constructed, when the fields above must already
  // exist. The lambda captures `this`, so the struct must also stay where it was built.
  WindowFixture fx{[this](Window&, App&) {
    Span span(SharedString(text), runs, {});
    layout = span.layout();
    Measured root{into_any_element(std::move(span)), space, origin, text_style};
    // Taken before the root is moved away, as afterwards the test has no other way to reach the
    // size.
    measured_cell = root.measured;
    return into_any_element(std::move(root));
  }};

  void frame() {
    give_glyphs(fx);
    fx.window->refresh();
    fx.frame();
    measured = *measured_cell;
  }
  // The borrow refers to the layout and does not own it, so it must not outlive a frame() that
  // replaces `layout`. Calling visual_lines() while one is open is fatal, since that borrows too.
  SharedSpanLayout::Borrow borrow() { return layout->borrow(); }
  test::FakeTextSystem& fake() { return fx.platform->fake_text_system(); }
  const Scene& scene() { return fx.window->rendered_frame().scene; }
  // The text of every visual line, in order.
  std::vector<std::string> visual_lines() {
    std::vector<std::string> lines;
    auto state = borrow();
    for (const LineBox& box : state->line_boxes()) {
      for (const Segment& segment : box.state->segments) {
        // A segment's offset counts from the start of its hard line and the box's from the start
        // of the text. In "ab\ncdef" the second box starts at 3, so its segment at 0 with length 4
        // gives "cdef".
        lines.push_back(text.substr(box.utf8_ix + segment.utf8_ix, segment.len));
      }
    }
    return lines;
  }
};

// ---- Measured size ----

struct SizeCase {
  const char* name;
  std::string text;
  LayoutSpace width;
  // Without a value the Span takes the window's default text style.
  std::optional<TextStyleRefinement> style;
  float expected_width;
  float expected_height;
};

// Goes through the branches of the measure function. Text that had to wrap reports the width it
// was wrapped at (100), text that fits reports its own (5 characters, 80 px). At 100 px "hello
// world" needs 176 and "world foo" 144, so each word gets its own line. The longest word, 80 px,
// is the min-content width, and wrapping at it gives the same three lines.
TEST(SpanMeasure, SizeForEachKindOfWidth) {
  // Nowrap with an ellipsis takes the min-content branch without wrapping: the width is reported
  // as zero while the height still counts the whole line.
  TextStyleRefinement truncating = nowrap();
  truncating.text_overflow = TextOverflow::truncate(SharedString("…"));
  // A line clamp allows wrapping whatever `white_space` says. At 40 px each two-letter word (32
  // px) fills a line, four in all, and the clamp keeps two.
  TextStyleRefinement clamped = nowrap();
  clamped.line_clamp = 2;
  const SizeCase cases[] = {
      {"definite width wraps at word starts", "hello world foo", LayoutSpace::exact(px(100)), {}, 100, 3 * kLine},
      {"definite width wider than the text", "hello", LayoutSpace::exact(px(500)), {}, 5 * kChar, kLine},
      {"max-content keeps one line", "hello world foo", LayoutSpace::max_content(), {}, 15 * kChar, kLine},
      {"min-content is the longest word", "hello world foo", LayoutSpace::min_content(), {}, 5 * kChar, 3 * kLine},
      {"min-content of one long word", "antidisestablishment", LayoutSpace::min_content(), {}, 20 * kChar, kLine},
      {"nowrap ignores a definite width", "hello world foo", LayoutSpace::exact(px(100)), nowrap(), 15 * kChar, kLine},
      {"nowrap min-content is the whole line", "hello world", LayoutSpace::min_content(), nowrap(), 11 * kChar, kLine},
      {"truncating text may shrink to nothing", "hello world", LayoutSpace::min_content(), truncating, 0, kLine},
      {"a line clamp wraps even with nowrap", "aa bb cc dd", LayoutSpace::exact(px(40)), clamped, 40, 2 * kLine},
      {"hard lines stack", "ab\ncdef", LayoutSpace::max_content(), {}, 4 * kChar, 2 * kLine},
      {"empty text keeps one line", "", LayoutSpace::exact(px(100)), {}, 0, kLine},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    SpanFrames frames;
    frames.text = c.text;
    // The Span's measure function reads only the width it is offered, so the height given here
    // does not influence the wrapping.
    frames.space = {c.width, LayoutSpace::max_content()};
    frames.text_style = c.style;
    frames.frame();
    EXPECT_FLOAT_EQ(frames.measured.width.value, c.expected_width);
    EXPECT_FLOAT_EQ(frames.measured.height.value, c.expected_height);
  }
}

// With WrapAnywhere a break is allowed between any two letters, so the widest unbreakable piece is
// a single 16 px character, and the text is then wrapped at that width.
TEST(SpanMeasure, WrapAnywhereMakesTheWidestCharacterTheMinimum) {
  SpanFrames frames;
  frames.text = "abc de";
  TextStyleRefinement anywhere;
  anywhere.overflow_wrap = OverflowWrap::WrapAnywhere;
  frames.text_style = anywhere;
  frames.space = {LayoutSpace::min_content(), LayoutSpace::min_content()};
  frames.frame();
  EXPECT_FLOAT_EQ(frames.measured.width.value, kChar);
  // The space hangs at the end of the line after "c" and does not take a line of its own, so six
  // characters make five lines.
  EXPECT_THAT(frames.visual_lines(), ElementsAre("a", "b", "c ", "d", "e"));
}

TEST(SpanMeasure, SameConditionsShapeOnceAndTheLineCacheServesTheNextFrame) {
  SpanFrames frames;
  frames.frame();
  // Read when the text has been shaped at least once, by the fixture's first frame or the one just
  // drawn.
  std::size_t shaped = frames.fake().layout_line_calls();
  EXPECT_GT(shaped, 0u);
  frames.frame();
  frames.frame();
  // Each frame made a new Span with an empty layout, so an unchanged count means that the window's
  // line cache supplied the lines.
  EXPECT_EQ(frames.fake().layout_line_calls(), shaped);
  EXPECT_THAT(frames.visual_lines(), ElementsAre("hello ", "world ", "foo"));
}

TEST(SpanMeasure, LinesNoFrameAskedForAreReleasedAndShapedAgain) {
  bool shown = true;
  WindowFixture fx([&](Window&, App&) {
    if (!shown) return into_any_element(Probe("empty", std::make_shared<ProbeLog>(), sized(1, 1)));
    return into_any_element("some text");
  });
  test::FakeTextSystem& fake = fx.platform->fake_text_system();
  auto frame = [&](bool show) {
    shown = show;
    fx.window->refresh();
    fx.frame();
    return fake.layout_line_calls();
  };
  // The fixture's own first frame has already shaped the text, so the two frames that show it
  // again must add nothing.
  std::size_t first = fake.layout_line_calls();
  EXPECT_EQ(frame(true), first);
  EXPECT_EQ(frame(true), first);
  frame(false);  // the frame that asks nothing releases the line
  // The text is one hard line, so shaping it again costs exactly one call.
  EXPECT_EQ(frame(true), first + 1);
}

// ---- Wrapping across frames ----

TEST(SpanWrapping, FollowsTheWidthItIsGivenFrameByFrame) {
  auto log = std::make_shared<ProbeLog>();
  // The build callback reads this by reference; `lines_at` changes it before each frame.
  float width = 100;
  std::shared_ptr<SharedSpanLayout> layout;
  WindowFixture fx([&](Window&, App&) {
    Span span(SharedString("hello world foo"));
    layout = span.layout();
    std::vector<AnyElement> children;
    children.push_back(into_any_element(std::move(span)));
    Style column = sized(width, 300);
    column.flex_direction = FlexDirection::Column;
    return into_any_element(Probe("box", log, column, std::move(children)));
  });
  auto lines_at = [&](float w) {
    width = w;
    fx.window->refresh();
    fx.frame();
    auto state = layout->borrow();
    // The column stretches the Span to its own width: at 300 px the bounds are 300 wide although
    // the text takes only 240.
    EXPECT_EQ(state->bounds().size.width.value, w);
    std::vector<std::size_t> starts;
    // The text has no newline, so the first box holds all visual lines and the segment offsets are
    // offsets into the text.
    for (const Segment& segment : state->line_boxes()[0].state->segments) starts.push_back(segment.utf8_ix);
    return starts;
  };
  EXPECT_THAT(lines_at(100), ElementsAre(0, 6, 12));
  // "hello world" is 176 px and fits into 200, while the whole text needs 240, so only "foo" moves
  // down.
  EXPECT_THAT(lines_at(200), ElementsAre(0, 12));
  EXPECT_THAT(lines_at(300), ElementsAre(0));
  // Back at the first width, to show that the wider frames left nothing behind that affects the
  // breaks.
  EXPECT_THAT(lines_at(100), ElementsAre(0, 6, 12));
}

// A Span beside a 40 px box in a flex row, the row placed directly or inside a row, a column
// or a block of the given width.
enum class RowIn { Nothing, Row, Column, Block };

AnyElement span_beside_a_box(RowIn outer, float width, Span span, const std::shared_ptr<ProbeLog>& log) {
  Style row;
  row.display = Display::Flex;
  std::vector<AnyElement> items;
  items.push_back(into_any_element(std::move(span)));
  Style box = sized(40, 20);
  // The box keeps its 40 px, so any shortage falls on the Span alone: a 200 px row leaves it 160.
  box.flex_shrink = 0;
  items.push_back(into_any_element(Probe("box", log, box)));
  // Here the row carries the width itself. In the other layouts only the container has a width and
  // the row is sized within it, which can make the engine ask the Span different questions before
  // it settles.
  if (outer == RowIn::Nothing) {
    row.size.width = Length::pixels(width);
    return into_any_element(Probe("row", log, row, std::move(items)));
  }
  Style container;
  container.display = outer == RowIn::Block ? Display::Block : Display::Flex;
  if (outer == RowIn::Column) container.flex_direction = FlexDirection::Column;
  container.size.width = Length::pixels(width);
  std::vector<AnyElement> rows;
  rows.push_back(into_any_element(Probe("row", log, row, std::move(items))));
  return into_any_element(Probe("outer", log, container, std::move(rows)));
}

// The last width the Span was measured at need not be the one it is placed at. Prepaint has to
// notice this through fit_to_width and lay the lines out again, or the painted lines would not
// match the bounds. The test therefore checks the lines kept after the frame and not only the
// size.
TEST(SpanWrapping, InARowTheLinesAreWrappedAtTheWidthTheSpanIsPlacedAt) {
  struct Case {
    const char* name;
    RowIn outer;
  };
  const Case layouts[] = {{"flex row", RowIn::Nothing},
                          {"row in row", RowIn::Row},
                          {"row in column", RowIn::Column},
                          {"row in block", RowIn::Block}};
  const std::string text = "hello world foo bar baz";  // 23 characters, 368 px on one line
  struct Width {
    const char* name;
    float width;
    std::vector<std::string> lines;  // the visual lines of wrapping at the Span's width
  };
  // 200 px leave the Span 160, ten characters.
  const Width widths[] = {{"text fits", 500, {text}}, {"text must shrink", 200, {"hello ", "world foo ", "bar baz"}}};
  for (const Case& c : layouts) {
    for (const Width& w : widths) {
      SCOPED_TRACE(std::string(c.name) + ", " + w.name);
      auto log = std::make_shared<ProbeLog>();
      std::shared_ptr<SharedSpanLayout> layout;
      WindowFixture fx([&](Window&, App&) {
        Span span{SharedString(text)};
        layout = span.layout();
        return span_beside_a_box(c.outer, w.width, std::move(span), log);
      });
      fx.window->refresh();
      fx.frame();
      auto state = layout->borrow();
      Bounds<Pixels> bounds = state->bounds();
      // The text's own 368 px where the row has room (500 - 40 = 460), otherwise what the box
      // leaves over (200 - 40 = 160).
      EXPECT_FLOAT_EQ(bounds.size.width.value, std::min(w.width - 40, text.size() * kChar));
      // The box begins where the Span ends, so the engine used the same width for its neighbour.
      EXPECT_FLOAT_EQ(log->bounds["box"].origin.x.value, bounds.size.width.value);
      float painted = 0;
      std::vector<std::string> lines;
      for (const LineBox& box : state->line_boxes()) {
        // Wrapped at the Span's width, or at a wider one (or not at all) that breaks nowhere else.
        std::optional<Pixels> wrapped_at = box.state->wrap_width;
        if (wrapped_at) {
          EXPECT_GE(wrapped_at->value, bounds.size.width.value);
        }
        EXPECT_LE(box.width().value, bounds.size.width.value);
        for (const Segment& segment : box.state->segments)
          lines.push_back(text.substr(box.utf8_ix + segment.utf8_ix, segment.len));
        painted += box.height().value;
      }
      // At 160 px "hello world" (176) is too wide, "world foo" (144) fits, and "bar baz" (112)
      // takes the last line.
      EXPECT_EQ(lines, w.lines);
      // Paint moves down by each box's height, so a larger sum would draw text below the space the
      // row reserved.
      EXPECT_LE(painted, bounds.size.height.value);
      EXPECT_FLOAT_EQ(bounds.size.height.value, w.lines.size() * kLine);
    }
  }
}

TEST(SpanWrapping, ResizingTheWindowRewrapsARootSpan) {
  std::shared_ptr<SharedSpanLayout> layout;
  WindowFixture fx(
      [&](Window&, App&) {
        Span span(SharedString("hello world foo"));
        layout = span.layout();
        return into_any_element(std::move(span));
      },
      {px(400), px(300)});
  // Each borrow here is a temporary that ends with its statement, so the next statement and the
  // coming frame can borrow again.
  EXPECT_EQ(layout->borrow()->line_box_count(), 1u);
  EXPECT_EQ(layout->borrow()->line_boxes()[0].state->segments.size(), 1u);
  // At 150 px "hello world" (176) no longer fits but "world foo" (144) does, which gives two lines
  // where 400 px gave one.
  fx.platform_window->resize({px(150), px(300)}, 1.0f);
  fx.window->refresh();
  fx.frame();
  auto state = layout->borrow();
  EXPECT_EQ(state->line_boxes()[0].state->segments.size(), 2u);
  EXPECT_FLOAT_EQ(state->bounds().size.height.value, 2 * kLine);
}

// ---- Baselines ----

TEST(SpanBaseline, ARowAlignedByBaselineLinesUpTextOfDifferentSizes) {
  std::shared_ptr<SharedSpanLayout> small_layout, big_layout;
  WindowFixture fx([&](Window&, App&) {
    Span small(SharedString("ab"));
    small_layout = small.layout();
    Span big(SharedString("cd"));
    big_layout = big.layout();
    // 10 px text on 16 px lines has its baseline at 11, 20 px text on 32 px lines at 22.
    StyleRefinement small_text, big_text;
    small_text.text.font_size = FixedLength::pixels(10);
    big_text.text.font_size = FixedLength::pixels(20);
    StyleRefinement row;
    row.display = Display::Flex;
    row.align_items = AlignItems::Baseline;
    return into_any_element(
        Div(row).child(Div(small_text).child(std::move(small))).child(Div(big_text).child(std::move(big))));
  });
  give_glyphs(fx);
  fx.window->refresh();
  fx.frame();
  // The window y of the first line's baseline, from the same run offset that the measure function
  // hands to the layout engine. The first item is a glyph run because these Spans have no inline
  // elements.
  auto baseline = [](const std::shared_ptr<SharedSpanLayout>& layout) {
    auto state = layout->borrow();
    const auto& run = std::get<GlyphRun>(state->line_boxes()[0].state->line().items[0]);
    return state->bounds().origin.y.value + run.baseline_offset().value;
  };
  EXPECT_FLOAT_EQ(small_layout->borrow()->bounds().origin.y.value, 11);  // moved down to the big text's baseline
  EXPECT_FLOAT_EQ(baseline(small_layout), 22);
  EXPECT_FLOAT_EQ(baseline(big_layout), 22);
  // Every fake glyph hangs the same distance from its baseline: the painted glyphs share one top.
  const auto& sprites = fx.window->rendered_frame().scene.monochrome_sprites();
  // Two characters from each Span, so both texts were painted.
  ASSERT_EQ(sprites.size(), 4u);
  for (const MonochromeSprite& sprite : sprites) EXPECT_EQ(sprite.bounds.origin.y, sprites[0].bounds.origin.y);
}

// ---- A min-content probe keeps its lines ----

TEST(SpanMinContent, AProbedSpanIsLaidOutAtItsLongestWordAndPainted) {
  SpanFrames frames;
  frames.space = {LayoutSpace::min_content(), LayoutSpace::min_content()};
  frames.origin = {px(30), px(40)};
  // One run over all 15 bytes, so every visual line gets a highlight.
  frames.runs = {SpanStyleRun{span_style_from(highlighted()), 15}};
  frames.frame();

  EXPECT_THAT(frames.visual_lines(), ElementsAre("hello ", "world ", "foo"));
  {
    // The inner scope ends this borrow before frame() below replaces the layout it refers to.
    auto state = frames.borrow();
    EXPECT_EQ(state->bounds(), (Bounds<Pixels>{{px(30), px(40)}, {px(5 * kChar), px(3 * kLine)}}));
  }
  // Each visual line paints its highlight: the text is drawn, not just sized.
  std::vector<float> tops;
  for (const Quad& quad : frames.scene().quads()) tops.push_back(quad.bounds.origin.y.value);
  EXPECT_THAT(tops, ElementsAre(40, 40 + kLine, 40 + 2 * kLine));
  // The two spaces count as well: the fake source gives a tile for every glyph, so the 15
  // characters make 15 sprites.
  EXPECT_EQ(frames.scene().monochrome_sprites().size(), 15u);

  // The next frame measures the same way and still has its lines.
  frames.frame();
  EXPECT_EQ(frames.scene().quads().size(), 3u);
}

TEST(SpanMinContent, TruncatingTextKeepsItsLineForTheEllipsis) {
  SpanFrames frames;
  TextStyleRefinement truncating = nowrap();
  truncating.text_overflow = TextOverflow::truncate(SharedString("…"));
  frames.text_style = truncating;
  frames.space = {LayoutSpace::min_content(), LayoutSpace::min_content()};
  frames.frame();
  // Zero width with the line still present: paint needs whole lines to cut and put the ellipsis
  // on.
  EXPECT_FLOAT_EQ(frames.measured.width.value, 0);
  EXPECT_EQ(frames.borrow()->line_box_count(), 1u);
  // A definite width afterwards is measured anew, not answered from the probe.
  frames.space = {LayoutSpace::max_content(), LayoutSpace::min_content()};
  frames.frame();
  // All 15 characters on one line: the zero width belongs to the min-content question, not to the
  // truncating style.
  EXPECT_FLOAT_EQ(frames.measured.width.value, 15 * kChar);
}

// ---- Styled runs ----

TEST(SpanBuilder, EachLevelOfTheStyleStackHoldsEveryPushBelowIt) {
  // Both refinements set a font size, which shows that the upper level wins, while only `a` sets a
  // colour, which shows that the lower level is kept underneath.
  TextStyleRefinement a;
  a.color = Hsla{0, 1, 0.5f, 1};
  a.font_size = FixedLength::pixels(20);
  TextStyleRefinement b;
  b.underline = UnderlineStyle{px(1), std::nullopt, false};
  b.font_size = FixedLength::pixels(30);

  SpanBuilder builder;
  builder.push_style(a);
  builder.push_text("ab");
  builder.push_style(b);
  builder.push_text("cd");
  builder.pop_style();
  builder.push_text("ef");
  builder.pop_style();
  builder.push_text("gh");
  builder.pop_style();  // nothing left to pop

  // Built the way push_style builds a level: the new refinement applied over a copy of the one
  // below.
  TextStyleRefinement ab = a;
  ab.refine(b);
  // "ef" returns to the style of "ab" but gets its own run, because "cd" stands between them. "gh"
  // comes after the last pop and has no style at all, which differs from an empty one.
  EXPECT_THAT(builder.span_style_runs(),
              ElementsAre(SpanStyleRun{span_style_from(a), 2}, SpanStyleRun{span_style_from(ab), 2},
                          SpanStyleRun{span_style_from(a), 2}, SpanStyleRun{std::nullopt, 2}));
  EXPECT_EQ(builder.text(), "abcdefgh");
}

TEST(SpanBuilder, ConsecutiveTextInOneStyleMakesOneRun) {
  TextStyleRefinement a;
  a.color = Hsla{0, 1, 0.5f, 1};
  TextStyleRefinement same_as_a = a;
  TextStyleRefinement b;
  b.font_size = FixedLength::pixels(30);

  SpanBuilder builder;
  builder.push_text("ab");
  builder.push_text(" ");
  builder.push_text("cd");
  builder.push_style(a);
  builder.push_text("ef");
  builder.push_text("gh");
  // A level that styles as the one below continues its run; one that differs starts a run.
  builder.push_style(TextStyleRefinement{});
  builder.push_text("ij");
  builder.pop_style();
  builder.pop_style();
  // The stack was emptied and refilled between "ij" and "kl", but no text was pushed meanwhile and
  // the style compares equal, so "kl" joins the run: "ef", "gh", "ij" and "kl" make its 8 bytes.
  builder.push_style(same_as_a);
  builder.push_text("kl");
  builder.push_style(b);
  builder.push_text("mn");
  builder.pop_style();
  // The same style as "kl" again, but "mn" lies between, and only the last run can be lengthened.
  builder.push_text("op");
  builder.pop_style();
  builder.push_text("qr");

  TextStyleRefinement ab = a;
  ab.refine(b);
  EXPECT_THAT(builder.span_style_runs(),
              ElementsAre(SpanStyleRun{std::nullopt, 5}, SpanStyleRun{span_style_from(a), 8},
                          SpanStyleRun{span_style_from(ab), 2}, SpanStyleRun{span_style_from(a), 2},
                          SpanStyleRun{std::nullopt, 2}));
  EXPECT_EQ(builder.text(), "ab cdefghijklmnopqr");
}

TEST(SpanBuilder, RunsRefineTheWindowTextStyleWhereTheSpanIsDrawn) {
  TextStyleRefinement big;
  big.font_size = FixedLength::pixels(20);
  TextStyleRefinement underlined;
  underlined.underline = UnderlineStyle{px(2), std::nullopt, false};
  // Sets a size that `big` overrides and a line height that no run touches, so the result shows
  // which values come from the window and which from the runs.
  TextStyleRefinement base;  // pushed on the window's stack around the span
  base.font_size = FixedLength::pixels(10);
  base.line_height = RelativeLength::pixels(30);
  base.white_space = WhiteSpace::Nowrap;

  std::shared_ptr<SharedSpanLayout> layout;
  std::shared_ptr<Size<Pixels>> measured;
  WindowFixture fx([&](Window&, App&) {
    SpanBuilder builder;
    builder.push_text("aa");
    builder.push_style(big);
    builder.push_text("bb");
    // Pushed on top of `big`, so "cc" is underlined and also 20 px per character.
    builder.push_style(underlined);
    builder.push_text("cc");
    std::optional<SpanBuilder::Built> built = std::move(builder).build();
    layout = built->span.layout();
    Measured root{
        into_any_element(std::move(built->span)), {LayoutSpace::max_content(), LayoutSpace::max_content()}, {}, base};
    measured = root.measured;
    return into_any_element(std::move(root));
  });
  give_glyphs(fx);
  fx.window->refresh();
  fx.frame();
  // 2 × 10 px, then 4 × 20 px; the base line height holds for every run.
  EXPECT_EQ(*measured, (Size<Pixels>{px(100), px(30)}));
  const auto& underlines = fx.window->rendered_frame().scene.underlines();
  ASSERT_EQ(underlines.size(), 1u);
  // The underline starts after "aa" (2 x 10) and "bb" (2 x 20) and runs for the 40 px of "cc".
  EXPECT_FLOAT_EQ(underlines[0].bounds.origin.x.value, 60);
  EXPECT_FLOAT_EQ(underlines[0].bounds.size.width.value, 40);
}

TEST(SpanBuilder, BuildsNothingFromNothingAndHandsBackCallerRecords) {
  EXPECT_FALSE(SpanBuilder().build().has_value());
  SpanBuilder styled_only;
  styled_only.push_style(highlighted());
  // A style with no text under it makes no run and does not count as content.
  EXPECT_FALSE(std::move(styled_only).build().has_value());

  SpanBuilder builder = SpanBuilder::with_caller_records();
  builder.push_text("link");
  builder.push_caller_record(SpanCallerRecord{SharedString("href"), {}});
  std::optional<SpanBuilder::Built> built = std::move(builder).build();
  ASSERT_TRUE(built.has_value());
  EXPECT_EQ(built->span.text(), "link");
  ASSERT_EQ(built->caller_records.size(), 1u);
  EXPECT_EQ(built->caller_records[0].name, "href");
}

TEST(SpanBuilder, LengthsPushedWithTheWholeTextAtBuildMakeTheSameSpan) {
  auto push = [](SpanBuilder& builder, bool lengths) {
    // The same script runs in both modes, so any difference in the runs could only come from the
    // kind of push.
    auto text = [&](std::string_view t) { lengths ? builder.push_text_len(t.size()) : builder.push_text(t); };
    text("ab");
    builder.push_style(highlighted());
    text("cd");
    text("e");
    builder.pop_style();
    text("fg");
  };
  SpanBuilder by_text;
  push(by_text, false);
  SpanBuilder by_length;
  push(by_length, true);
  // Runs depend on lengths and styles alone, so they agree even though one builder never saw the
  // bytes.
  EXPECT_EQ(by_length.span_style_runs(), by_text.span_style_runs());
  SharedString whole("abcdefg");
  std::optional<SpanBuilder::Built> built = std::move(by_length).build_with_text(whole);
  ASSERT_TRUE(built.has_value());
  // The span shows the very storage handed in.
  EXPECT_EQ(built->span.text().data(), whole.data());
  std::optional<SpanBuilder::Built> from_text = std::move(by_text).build();
  ASSERT_TRUE(from_text.has_value());
  EXPECT_EQ(built->span.text(), from_text->span.text());
  // Zero bytes given for zero pushed passes the size check, and then there is nothing to build.
  EXPECT_FALSE(SpanBuilder().build_with_text(SharedString()).has_value());
}

TEST(SpanBuilderDeathTest, ATextGivenAtBuildHoldsTheBytesPushed) {
  SpanBuilder builder;
  builder.push_text_len(3);
  // The size is checked before the Span is made. The pattern matches the end of the panic message,
  // which names the given size first and the pushed size second.
  EXPECT_DEATH((void)std::move(builder).build_with_text(SharedString("ab")), "2 bytes given for 3 bytes pushed");
}

TEST(SpanBuilderDeathTest, CallerRecordsNeedABuilderThatKeepsThem) {
  SpanBuilder builder;
  // A default-constructed builder has no record list; only with_caller_records() creates one.
  EXPECT_DEATH(builder.push_caller_record(SpanCallerRecord{SharedString("x"), {}}),
               "default option value must be present");
}

TEST(SpanMinContent, AnElementAfterASpaceStartsAPieceWithTheWordAfterIt) {
  test::TextFixture f;  // 10 px characters
  // A 30 px element at byte 3, which is after the space and directly before "bb".
  std::vector<SpanElementLayout> elements{{{{px(0), px(0)}, {px(30), px(20)}}, 3}};
  std::vector<LineRun> runs{f.run(5)};
  // Laid out without a wrap width, so everything stands on one line: "aa" at 0 to 20, the space to
  // 30, the element to 60 and "bb" to 80. The space closes the first piece at 20 px, and the
  // second runs from 30 to 80, which is the 50 expected below.
  auto boxes = shape_text(f.context, SharedString("aa bb"), runs, std::span<const SpanElementLayout>(elements), px(20),
                          std::nullopt, std::nullopt, std::nullopt);
  // "aa" and the element with "bb": the space between them is where the line may break.
  EXPECT_EQ(longest_unbreakable_width(boxes, "aa bb", std::nullopt), px(50));
}

TEST(SpanDeathTest, PaintingWithoutPrepaintIsFatal) {
  WindowFixture fx([](Window&, App&) { return into_any_element(Span(SharedString("x"))); });
  // The fixture only lends its window and app. This Span is in no frame, so its layout has no
  // bounds, and paint stops on that before it draws.
  Span span(SharedString("text"));
  std::monostate request_layout, prepaint;
  EXPECT_DEATH(span.paint(std::nullopt, {}, request_layout, prepaint, *fx.window, *fx.app),
               "prepaint should be completed for span layout");
}

// ---- Inline children ----

TEST(SpanChildren, AnInlineElementTakesItsPlaceInTheLineAndIsDrawnThere) {
  // Unwrapped and wrapped lines place their elements alike.
  for (LayoutSpace width : {LayoutSpace::max_content(), LayoutSpace::exact(px(300))}) {
    // The two widths reach the element positions by different routes: an unwrapped line yields
    // them from its items, a wrapped one from the layouts recorded while wrapping.
    SCOPED_TRACE(static_cast<int>(width.kind));
    auto log = std::make_shared<ProbeLog>();
    std::shared_ptr<Size<Pixels>> measured;
    WindowFixture fx([&](Window&, App&) {
      SpanBuilder builder;
      // Three bytes before the child, so it is recorded at offset 3 and stands three characters
      // into the line.
      builder.push_text("ab ");
      builder.push_child(into_any_element(Probe("icon", log, sized(20, 10))));
      builder.push_text("cd");
      // build() can only be called on an rvalue, hence the inner move; the outer one lets the Span
      // be moved out of the result.
      Measured root{into_any_element(std::move(std::move(builder).build()->span)),
                    {width, LayoutSpace::max_content()},
                    {px(10), px(10)},
                    {}};
      measured = root.measured;
      return into_any_element(std::move(root));
    });
    // 48 px of text, the 20 px icon and 32 px of text make 100, which also fits on one line at 300
    // px.
    EXPECT_EQ(*measured, (Size<Pixels>{px(3 * kChar + 20 + 2 * kChar), px(kLine)}));
    EXPECT_EQ(log->bounds["icon"].origin.x.value, 10 + 3 * kChar);
    EXPECT_EQ(log->bounds["icon"].size, (Size<Pixels>{px(20), px(10)}));
    // The child is measured once, when the Span requests its layout. The measure function reuses
    // that size however often the engine asks, so "layout icon" appears a single time.
    EXPECT_THAT(log->phases, ElementsAre("layout icon", "prepaint icon", "paint icon"));
  }
}

// ---- Hit queries ----

TEST(SpanHitQueries, PointsAndOffsetsMapThroughThePlacedLines) {
  SpanFrames frames;
  frames.origin = {px(50), px(40)};
  frames.frame();
  auto state = frames.borrow();
  EXPECT_EQ(state->origin(), (Point<Pixels>{px(50), px(40)}));
  // Lines "hello ", "world ", "foo" from (50, 40), 26 px apart.
  EXPECT_EQ(state->index_for_position({px(50 + 1.5f * kChar), px(40 + kLine + 5)}), 7u);
  // 53 px down is the third line, which starts at byte 12, and 33 px along is inside its third
  // character: 12 + 2 = 14.
  EXPECT_EQ(state->index_for_position({px(50 + 2 * kChar + 1), px(40 + 2 * kLine + 1)}), 14u);
  // Right of a visual line: its end, the start of the next one.
  EXPECT_EQ(state->index_for_position({px(50 + 99), px(40 + 1)}), 6u);
  // Left of the text: the start of the line.
  EXPECT_EQ(state->index_for_position({px(10), px(40 + kLine + 1)}), 6u);

  // Byte 7 is one character into the second line, so the caret stands at x 50 + 16 and y 40 + 26,
  // in window coordinates.
  std::optional<CaretPosition> caret = state->position_for_index(7);
  ASSERT_TRUE(caret.has_value());
  EXPECT_EQ(*caret, (CaretPosition{px(50 + kChar), px(40 + kLine), px(kLine)}));
  // The text has 15 bytes, so 16 lies past its end.
  EXPECT_FALSE(state->position_for_index(16).has_value());
}

TEST(SpanHitQueries, NothingAnswersBeforeTheSpanWasPlaced) {
  Span span(SharedString("text"));
  auto state = span.layout()->borrow();
  // Both queries return on the missing bounds before they look at the lines, of which there are
  // none yet.
  EXPECT_FALSE(state->index_for_position({}).has_value());
  EXPECT_FALSE(state->position_for_index(0).has_value());
  EXPECT_FALSE(state->origin().has_value());
  EXPECT_EQ(state->bounds(), Bounds<Pixels>{});
  EXPECT_EQ(fmt::format("{}", *state),
            "SpanLayout { bounds: " + fmt::format("{}", Bounds<Pixels>{}) + ", line_box_count: 0 }");
}

// ---- Strings as elements ----

struct TextView {
  std::string text;
  // Returns a plain string, so the view relies on the conversion of strings into Spans.
  std::string render(Window&, Context<TextView>&) { return text; }
};

TEST(TextElement, EveryStringFormBecomesASpanWithoutRuns) {
  // The callback appends on every run, so the expected five entries hold only while the fixture's
  // first frame is the only one drawn.
  std::vector<std::string> texts;
  std::vector<Size<Pixels>> sizes;
  WindowFixture fx([&](Window& window, App& app) {
    std::vector<AnyElement> elements;
    elements.push_back(into_any_element("literal"));
    elements.push_back(into_any_element(std::string("owned")));
    elements.push_back(into_any_element(std::string_view("viewed")));
    elements.push_back(into_any_element(SharedString("shared")));
    elements.push_back(into_any_element(Span(SharedString("span"))));
    for (AnyElement& element : elements) {
      Span* span = element.downcast<Span>();
      // A failed downcast shows up as a wrong text in the final comparison and is not
      // dereferenced.
      texts.push_back(span ? span->text().str() : "not a span");
      sizes.push_back(element.measure({LayoutSpace::max_content(), LayoutSpace::max_content()}, window, app));
    }
    return into_any_element(Probe("root", std::make_shared<ProbeLog>(), sized(1, 1)));
  });
  EXPECT_THAT(texts, ElementsAre("literal", "owned", "viewed", "shared", "span"));
  EXPECT_THAT(sizes, ElementsAre(Size<Pixels>{px(7 * kChar), px(kLine)}, Size<Pixels>{px(5 * kChar), px(kLine)},
                                 Size<Pixels>{px(6 * kChar), px(kLine)}, Size<Pixels>{px(6 * kChar), px(kLine)},
                                 Size<Pixels>{px(4 * kChar), px(kLine)}));
}

TEST(TextElement, AViewRenderingAStringDrawsItAsText) {
  std::optional<Entity<TextView>> view;
  WindowFixture fx([&](Window&, App& app) {
    // The callback runs for more than one frame; the entity is made in the first and reused
    // afterwards.
    if (!view) view = app.new_entity<TextView>(TextView{"from a view"});
    Measured root{AnyView::from(*view).into_any_element(),
                  {LayoutSpace::max_content(), LayoutSpace::max_content()},
                  {px(5), px(7)},
                  highlighted()};
    return into_any_element(std::move(root));
  });
  give_glyphs(fx);
  fx.window->refresh();
  fx.frame();
  const auto& quads = fx.window->rendered_frame().scene.quads();
  // The highlight was set around the view and not on a run, so a quad shows that the surrounding
  // text style reaches the Span inside.
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].bounds.origin.x.value, 5);
  EXPECT_EQ(quads[0].bounds.size.width.value, 11 * kChar);
  // `view` is declared before the fixture and would be destroyed after it; resetting it here lets
  // the handle go while the app still exists.
  view.reset();
}

}  // namespace
}  // namespace dore
