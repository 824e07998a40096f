#include "dore/text/line_box_painter.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "dore/text/text_test_fixture.h"

namespace dore {
namespace {

struct PaintedGlyph {
  Point<Pixels> origin;
  std::uint32_t glyph;
  Hsla color;
};
struct PaintedLine {
  Point<Pixels> origin;
  Pixels width;
  Pixels thickness;
  bool wavy;
};

class RecordingTarget final : public TextPaintTarget {
 public:
  explicit RecordingTarget(WindowTextContext& context) : context_(context) {}

  ContentMask<Pixels> content_mask() const override { return mask; }
  void push_layer(const Bounds<Pixels>& bounds) override { layers.push_back(bounds); }
  void pop_layer() override { ++popped; }
  vara::Result<void> paint_glyph(Point<Pixels> origin, FontId, GlyphId glyph_id, Pixels, Hsla color) override {
    glyphs.push_back({origin, glyph_id.value, color});
    return {};
  }
  vara::Result<void> paint_emoji(Point<Pixels> origin, FontId, GlyphId glyph_id, Pixels) override {
    emoji.push_back({origin, glyph_id.value, Hsla{}});
    return {};
  }
  void paint_quad(const Bounds<Pixels>& bounds, Hsla) override { quads.push_back(bounds); }
  void paint_underline(Point<Pixels> origin, Pixels width, Pixels thickness, Hsla, bool wavy) override {
    lines.push_back({origin, width, thickness, wavy});
  }
  WindowTextContext& text_context() override { return context_; }

  std::string glyph_text() const {
    std::string text;
    for (const auto& g : glyphs) text += g.glyph < 0x80 ? static_cast<char>(g.glyph) : '?';
    return text;
  }

  ContentMask<Pixels> mask = ContentMask<Pixels>::whole_window({px(1000), px(1000)});
  std::vector<Bounds<Pixels>> layers;
  int popped = 0;
  std::vector<PaintedGlyph> glyphs;
  std::vector<PaintedGlyph> emoji;
  std::vector<Bounds<Pixels>> quads;
  std::vector<PaintedLine> lines;

 private:
  WindowTextContext& context_;
};

class PaintLineBox : public testing::Test {
 protected:
  vara::Result<void> paint(const LineBox& box, TextAlign align = TextAlign::Left, Pixels available = px(100),
                           std::optional<SharedString> ellipsis = std::nullopt) {
    return paint_line_box(box, {px(5), px(7)}, align, ellipsis, available, std::nullopt, target);
  }

  test::TextFixture f;
  RecordingTarget target{f.context};
};

TEST_F(PaintLineBox, PaintsGlyphsOnTheBaselineInsideOneLayer) {
  auto boxes = f.shape("ab");
  ASSERT_TRUE(paint(boxes[0]).has_value());
  ASSERT_EQ(target.glyphs.size(), 2u);
  // Ascent 8, descent 2, line height 20: the baseline is 8 + 5 below the top.
  EXPECT_EQ(target.glyphs[1].origin, (Point<Pixels>{px(15), px(20)}));
  ASSERT_EQ(target.layers.size(), 1u);
  EXPECT_EQ(target.layers[0], (Bounds<Pixels>{{px(5), px(7)}, {px(20), px(20)}}));
  EXPECT_EQ(target.popped, 1);
}

TEST_F(PaintLineBox, OutsideTheContentMaskOpensNoLayerAndPaintsNoGlyph) {
  auto boxes = f.shape("ab");
  target.mask.bounds = {{px(200), px(200)}, {px(50), px(50)}};
  ASSERT_TRUE(paint(boxes[0]).has_value());
  EXPECT_TRUE(target.layers.empty());
  EXPECT_EQ(target.popped, 0);
  EXPECT_TRUE(target.glyphs.empty());
}

TEST_F(PaintLineBox, AlignsEachVisualLineInTheAvailableWidth) {
  auto boxes = f.shape("abc");
  ASSERT_TRUE(paint(boxes[0], TextAlign::Right, px(50)).has_value());
  ASSERT_TRUE(paint(boxes[0], TextAlign::Center, px(50)).has_value());
  ASSERT_EQ(target.glyphs.size(), 6u);
  EXPECT_EQ(target.glyphs[0].origin.x, px(25));
  EXPECT_EQ(target.glyphs[3].origin.x, px(15));
}

TEST_F(PaintLineBox, DecorationsFollowStyleRunsAndVisualLines) {
  Hsla red{0, 1, 0.5f, 1};
  Hsla blue{0.66f, 1, 0.5f, 1};
  LineRun first = f.run(2, red);
  first.underline = UnderlineStyle{px(1), std::nullopt, true};
  first.background_color = Hsla::white();
  LineRun second = f.run(5, blue);
  second.underline = UnderlineStyle{px(2), std::nullopt, false};
  std::vector<LineRun> runs{first, second};
  // "ab" red, "c dd" blue wrapped at 40: "abc " / "dd".
  auto boxes =
      shape_text(f.context, SharedString("abc dd"), runs, std::nullopt, px(20), px(40), std::nullopt, std::nullopt);
  ASSERT_EQ(boxes[0].state->segments.size(), 2u);
  ASSERT_TRUE(paint(boxes[0]).has_value());
  ASSERT_EQ(target.lines.size(), 3u);
  EXPECT_EQ(target.lines[0].origin.x, px(5));
  EXPECT_EQ(target.lines[0].width, px(20));  // closed where the blue run starts
  EXPECT_TRUE(target.lines[0].wavy);
  EXPECT_EQ(target.lines[1].origin.x, px(25));
  EXPECT_EQ(target.lines[1].width, px(20));  // "c " to the end of the first visual line
  EXPECT_EQ(target.lines[2].origin, (Point<Pixels>{px(5), px(27 + 13 + 2 * 0.618f)}));
  EXPECT_EQ(target.lines[2].width, px(20));
  ASSERT_EQ(target.quads.size(), 1u);
  EXPECT_EQ(target.quads[0], (Bounds<Pixels>{{px(5), px(7)}, {px(20), px(20)}}));
  EXPECT_EQ(target.glyphs[0].color, red);
  EXPECT_EQ(target.glyphs[2].color, blue);
}

TEST_F(PaintLineBox, OnlyTheVisualLinesInsideTheMaskArePaintedWithTheirRunsColoursAndDecorations) {
  Hsla red{0, 1, 0.5f, 1};
  Hsla blue{0.66f, 1, 0.5f, 1};
  LineRun first = f.run(6, red);
  LineRun second = f.run(11, blue);
  second.underline = UnderlineStyle{px(1), std::nullopt, false};
  std::vector<LineRun> runs{first, second};
  // Wrapped at 20 px: "aa " / "bb " / "cc " / "dd " / "ee " / "ff", 20 px each; painted from y = 7.
  auto boxes = shape_text(f.context, SharedString("aa bb cc dd ee ff"), runs, std::nullopt, px(20), px(20),
                          std::nullopt, std::nullopt);
  ASSERT_EQ(boxes[0].state->segments.size(), 6u);
  // The mask shows the third and fourth visual lines (y 47 to 87).
  target.mask.bounds = {{px(0), px(50)}, {px(1000), px(30)}};
  ASSERT_TRUE(paint(boxes[0]).has_value());
  EXPECT_EQ(target.glyph_text(), "cc dd ");
  ASSERT_EQ(target.glyphs.size(), 6u);
  EXPECT_EQ(target.glyphs[0].color, blue);
  EXPECT_EQ(target.glyphs[0].origin.y, px(47 + 13));
  EXPECT_EQ(target.glyphs[3].origin.y, px(67 + 13));
  // The underline of the blue run is drawn on the lines in view, and on the one below them whose
  // glyphs may still reach into it (the mask clips it); none further down.
  ASSERT_EQ(target.lines.size(), 3u);
  EXPECT_EQ(target.lines[0].origin.y, px(47 + 13 + 2 * 0.618f));
  EXPECT_EQ(target.lines[1].origin.y, px(67 + 13 + 2 * 0.618f));
  EXPECT_EQ(target.lines[2].origin.y, px(87 + 13 + 2 * 0.618f));
}

// A line of hundreds of visual lines finds the first one in view by a search: what it paints is
// what a walk over every visual line paints (asking for all visual lines takes the walk), for
// masks anywhere along it, lines taller or shorter than their glyphs, and after its text changed.
TEST_F(PaintLineBox, ALongLinePaintsWhatTheWalkFromItsTopPaints) {
  for (float line_height : {20.f, 4.f}) {
    for (const char* word : {"aa ", "bbb "}) {
      std::string text;
      for (int i = 0; i < 300; ++i) text += word;
      LineRun run = f.run(text.size());
      run.line_height = px(line_height);
      run.underline = UnderlineStyle{px(1), std::nullopt, false};
      std::vector<LineRun> runs{run};
      auto boxes =
          shape_text(f.context, SharedString(text), runs, std::nullopt, px(20), px(40), std::nullopt, std::nullopt);
      std::size_t count = boxes[0].state->segments.size();
      ASSERT_GE(count, 150u);
      for (float top : {-50.f, 0.f, 6.f, 7.f, 333.f, 1000.f, 1234.5f, line_height * count - 10, 99999.f}) {
        RecordingTarget searched{f.context};
        RecordingTarget walked{f.context};
        for (RecordingTarget* target : {&searched, &walked}) {
          target->mask.bounds = {{px(0), px(top)}, {px(1000), px(45)}};
          std::optional<VisualLineRange> all;
          if (target == &walked) all = VisualLineRange{0, count};
          ASSERT_TRUE(paint_line_box(boxes[0], {px(5), px(7)}, TextAlign::Left, std::nullopt, px(40), all, *target)
                          .has_value());
        }
        std::string at = fmt::format("line height {}, words {:?}, mask at {}", line_height, word, top);
        ASSERT_EQ(searched.glyphs.size(), walked.glyphs.size()) << at;
        for (std::size_t g = 0; g < walked.glyphs.size(); ++g) {
          EXPECT_EQ(searched.glyphs[g].origin, walked.glyphs[g].origin) << at;
          EXPECT_EQ(searched.glyphs[g].glyph, walked.glyphs[g].glyph) << at;
        }
        ASSERT_EQ(searched.lines.size(), walked.lines.size()) << at;
        for (std::size_t l = 0; l < walked.lines.size(); ++l) {
          EXPECT_EQ(searched.lines[l].origin, walked.lines[l].origin) << at;
          EXPECT_EQ(searched.lines[l].width, walked.lines[l].width) << at;
        }
        EXPECT_EQ(searched.layers, walked.layers) << at;
        if (top > 0 && top < line_height * count - 50) {
          EXPECT_FALSE(walked.glyphs.empty()) << at;
        }
      }
    }
  }
}

TEST_F(PaintLineBox, TruncatesWithTheEllipsisWhereItStillFits) {
  // A 100 px line in a 60 px box, ellipsis 10 px wide.
  auto boxes = f.shape("abcdefghij");
  ASSERT_TRUE(paint(boxes[0], TextAlign::Left, px(60), SharedString::from_static("~")).has_value());
  EXPECT_EQ(target.glyph_text(), "abcde~");
  EXPECT_EQ(target.glyphs.back().origin.x, px(55));
}

TEST_F(PaintLineBox, ARightToLeftWordIsPaintedInReadingOrderWithItsDecorations) {
  Hsla red{0, 1, 0.5f, 1};
  // "ab אבג cd": "b א" has a background, "בג" too and is red and underlined.
  LineRun plain = f.run(1);
  LineRun shaded = f.run(4);
  shaded.background_color = Hsla::white();
  LineRun word = f.run(4, red);
  word.underline = UnderlineStyle{px(1), std::nullopt, false};
  word.background_color = Hsla::white();
  LineRun rest = f.run(3);
  std::vector<LineRun> runs{plain, shaded, word, rest};
  auto boxes = shape_text(f.context, SharedString("ab \xD7\x90\xD7\x91\xD7\x92 cd"), runs, std::nullopt, px(20),
                          std::nullopt, std::nullopt, std::nullopt);
  ASSERT_TRUE(paint(boxes[0]).has_value());
  std::vector<PaintedGlyph> glyphs = target.glyphs;
  std::sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.origin.x < b.origin.x; });
  std::vector<std::pair<std::uint32_t, float>> painted;
  for (const auto& g : glyphs) painted.emplace_back(g.glyph, g.origin.x.value - 5);
  // From the left: a, b, space, then the word from its last letter to its first, space, c, d.
  EXPECT_EQ(
      painted,
      (std::vector<std::pair<std::uint32_t, float>>{
          {'a', 0}, {'b', 10}, {' ', 20}, {0x5D2, 30}, {0x5D1, 40}, {0x5D0, 50}, {' ', 60}, {'c', 70}, {'d', 80}}));
  EXPECT_EQ(glyphs[3].color, red);
  EXPECT_EQ(glyphs[4].color, red);
  EXPECT_EQ(glyphs[5].color, Hsla::black());
  // The backgrounds where their characters are drawn: "b ", א at the word's right end, and
  // "בג" left of it.
  EXPECT_EQ(target.quads, (std::vector<Bounds<Pixels>>{{{px(15), px(7)}, {px(20), px(20)}},
                                                       {{px(55), px(7)}, {px(10), px(20)}},
                                                       {{px(35), px(7)}, {px(20), px(20)}}}));
  ASSERT_EQ(target.lines.size(), 1u);
  EXPECT_EQ(target.lines[0].origin.x, px(35));
  EXPECT_EQ(target.lines[0].width, px(20));
}

TEST_F(PaintLineBox, ATruncatedLineKeepsTheRightToLeftLettersLeftOfTheEllipsis) {
  // "ab אבג cd" is 90 px in a 60 px box with a 10 px ellipsis: the glyphs that end by 50 px stay
  // (a, b, the space, then ג and ב of the word, which reads from the right), and the ellipsis
  // follows them at 50 px; א at 50 px and everything after it are cut.
  auto boxes = f.shape("ab \xD7\x90\xD7\x91\xD7\x92 cd");
  ASSERT_TRUE(paint(boxes[0], TextAlign::Left, px(60), SharedString::from_static("~")).has_value());
  std::vector<std::pair<std::uint32_t, float>> painted;
  for (const auto& g : target.glyphs) painted.emplace_back(g.glyph, g.origin.x.value - 5);
  std::sort(painted.begin(), painted.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  EXPECT_EQ(painted, (std::vector<std::pair<std::uint32_t, float>>{
                         {'a', 0}, {'b', 10}, {' ', 20}, {0x5D2, 30}, {0x5D1, 40}, {'~', 50}}));
}

TEST_F(PaintLineBox, PaintsColourGlyphsAsColourSprites) {
  auto boxes = f.shape("a\xF0\x9F\x98\x80");
  ASSERT_TRUE(paint(boxes[0]).has_value());
  EXPECT_EQ(target.glyphs.size(), 1u);
  ASSERT_EQ(target.emoji.size(), 1u);
  EXPECT_EQ(target.emoji[0].glyph, 0x1F600u);
}

}  // namespace
}  // namespace dore
