// Painting frames into a window of the test platform, which records the scene it is given.
#include "xtypst/xwindow/paint_frame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dore/test_support/probe_element.h"
#include "xtypst/document/paged_document.h"
#include "xtypst/test_support/math_font_reader.h"
#include "xtypst/test_support/math_window.h"

namespace xtypst {
namespace {

// Pixels per em for the text runs built here.
constexpr float kSize = 20;
constexpr float kPenX = 30, kPenY = 60;

// The scene a window draws when its only element paints `frame` with its top-left corner at `origin`.
struct Painted {
  // The lambdas capture the frame's shared pointer by value, so the frame lives as long as the
  // window can still paint it.
  explicit Painted(std::shared_ptr<Frame> frame, dore::Point<dore::Pixels> origin = {})
      : window([frame, origin](dore::Window&, dore::App&) {
          dore::test::Probe probe("frame", std::make_shared<dore::test::ProbeLog>(), dore::test::sized(400, 200));
          probe.on_paint = [frame, origin](const std::optional<dore::UniqueElementId>&, dore::Window& window,
                                           dore::App& app) { paint_frame(window, typst_manager(app), *frame, origin); };
          return dore::into_any_element(std::move(probe));
        }) {}
  const dore::Scene& scene() { return window.scene(); }
  test::MathWindow window;
};

// The reader is made on first use and then shared by the tests. Expected positions come from its
// raw font metrics, not from the path code being tested.
const test::MathFontReader& font() {
  static test::MathFontReader reader(XTYPST_MATH_FONT);
  return reader;
}

// The item's position is the pen on the baseline, not the top-left corner of the text.
FrameItem text_at(float x, float y, std::vector<Glyph> glyphs, Paint fill = Paint::solid({0, 0, 1, 1})) {
  return FrameItem{x, y, TextItem{FaceId::Math, kSize, fill, std::move(glyphs)}};
}

Glyph glyph_of(char32_t codepoint) {
  test::RawGlyph raw = font().glyph_of(codepoint);
  // Font units become ems: an advance of 500 with 1000 units per em gives 0.5, which is 10 pixels
  // at kSize.
  return Glyph{raw.id, float(raw.advance) / float(font().units_per_em()), 0, 0, 0};
}

// The bounds a glyph's outline should cover with its origin at (x, y): font units scaled by
// size / units per em, y flipped.
void expect_glyph_at(const dore::Path<dore::DeviceUnits>& path, char32_t codepoint, float x, float y) {
  test::RawGlyph raw = font().glyph_of(codepoint);
  float scale = kSize / float(font().units_per_em());
  // Pixel positions are compared directly with device units, so these checks rely on a window
  // scale of one.
  EXPECT_NEAR(path.bounds.origin.x.value, x + float(raw.x_min) * scale, 0.05f);
  // The flip makes the font's highest point the top edge, so y_max gives the origin and y_min,
  // below, the bottom.
  EXPECT_NEAR(path.bounds.origin.y.value, y - float(raw.y_max) * scale, 0.05f);
  EXPECT_NEAR(path.bounds.origin.x.value + path.bounds.size.width.value, x + float(raw.x_max) * scale, 0.05f);
  EXPECT_NEAR(path.bounds.origin.y.value + path.bounds.size.height.value, y - float(raw.y_min) * scale, 0.05f);
}

// The frame's corner adds to the item's position, which puts the first pen at (35, 67).
TEST(PaintFrame, GlyphsAreFilledOutlinesScaledAndFlippedAtTheirPen) {
  auto frame = std::make_shared<Frame>();
  Glyph space = glyph_of(' ');
  Glyph raised = glyph_of(0x1D465);
  raised.x_offset = 0.25f;
  raised.y_offset = 0.5f;
  frame->items.push_back(text_at(kPenX, kPenY, {glyph_of(0x1D465), space, raised}));
  Painted painted(frame, {dore::px(5), dore::px(7)});
  const auto& paths = painted.scene().paths();
  // Later checks index into the paths, so a wrong count has to end the test here.
  ASSERT_EQ(paths.size(), 2u) << "the space draws nothing";
  float pen = 5 + kPenX;
  float baseline = 7 + kPenY;
  expect_glyph_at(paths[0], 0x1D465, pen, baseline);
  // The space still moves the pen; the offsets move the glyph, up for a positive y offset.
  float third = pen + (glyph_of(0x1D465).x_advance + space.x_advance) * kSize;
  // At size 20 the offsets come to 5 pixels right and 10 up, so this glyph's origin is at height
  // 57 instead of 67.
  expect_glyph_at(paths[1], 0x1D465, third + 0.25f * kSize, baseline - 0.5f * kSize);
  EXPECT_EQ(paths[0].color.color, dore::rgba_to_hsla({0, 0, 1, 1}));
}

TEST(PaintFrame, GroupsMoveTheirItemsByTheirTranslation) {
  auto inner = std::make_shared<Frame>();
  inner->items.push_back(text_at(1, 2, {glyph_of('1')}));
  auto frame = std::make_shared<Frame>();
  frame->items.push_back(FrameItem{10, 20, GroupItem{inner, 100, 30}});
  Painted painted(frame);
  ASSERT_EQ(painted.scene().paths().size(), 1u);
  // Three positions add up: 10 + 100 + 1 = 111 across and 20 + 30 + 2 = 52 down, from the group
  // item, its translation and the inner text.
  expect_glyph_at(painted.scene().paths()[0], '1', 111, 52);
}

// One shape of each geometry is painted at a separate place. The line and the curve end up among
// the paths, in painting order, and the rectangle among the quads.
TEST(PaintFrame, ShapesBecomeStrokedLinesQuadsAndFilledCurves) {
  auto frame = std::make_shared<Frame>();
  ShapeItem bar;
  bar.geometry = LineGeometry{40, 0};
  bar.stroke = Stroke{Paint::solid({1, 0, 0, 1}), 4};
  frame->items.push_back(FrameItem{10, 50, bar});
  ShapeItem box;
  box.geometry = RectGeometry{30, 12};
  box.fill = Paint::solid({0, 1, 0, 1});
  frame->items.push_back(FrameItem{100, 40, box});
  ShapeItem curve;
  CurveGeometry geometry;
  // Move and Line read only the last slot of each array; the zeros before it are filler.
  geometry.commands.push_back({CurveCommand::Kind::Move, {0, 0, 0}, {0, 0, 0}});
  geometry.commands.push_back({CurveCommand::Kind::Line, {0, 0, 20}, {0, 0, 0}});
  // Control points (20, 10) and (0, 20) lead to the end point (0, 10).
  geometry.commands.push_back({CurveCommand::Kind::Cubic, {20, 0, 0}, {10, 20, 10}});
  geometry.commands.push_back({CurveCommand::Kind::Close, {}, {}});
  curve.geometry = geometry;
  curve.fill = Paint::solid({1, 1, 0, 1});
  frame->items.push_back(FrameItem{200, 100, curve});
  Painted painted(frame);
  const auto& paths = painted.scene().paths();
  ASSERT_EQ(paths.size(), 2u);
  // The bar: the stroke's thickness about the line, in the stroke's colour.
  EXPECT_NEAR(paths[0].bounds.origin.x.value, 10, 0.01f);
  EXPECT_NEAR(paths[0].bounds.size.width.value, 40, 0.01f);
  // A thickness of 4 is centred on y = 50, so the bar covers 48 to 52.
  EXPECT_NEAR(paths[0].bounds.origin.y.value, 48, 0.01f);
  EXPECT_NEAR(paths[0].bounds.size.height.value, 4, 0.01f);
  EXPECT_EQ(paths[0].color.color, dore::rgba_to_hsla({1, 0, 0, 1}));
  // The curve, moved to its item's place.
  EXPECT_NEAR(paths[1].bounds.origin.x.value, 200, 0.01f);
  EXPECT_NEAR(paths[1].bounds.origin.y.value, 100, 0.01f);
  // The end point lies only 10 below the start, but the cubic dips to about 14. A height of 10 or
  // less would mean it had been flattened to a straight segment.
  EXPECT_GT(paths[1].bounds.size.height.value, 10);
  EXPECT_EQ(paths[1].color.color, dore::rgba_to_hsla({1, 1, 0, 1}));
  ASSERT_EQ(painted.scene().quads().size(), 1u);
  const dore::Quad& quad = painted.scene().quads()[0];
  // A quad keeps the rectangle's numbers without any tessellation, so exact equality is expected.
  EXPECT_EQ(quad.bounds.origin.x.value, 100);
  EXPECT_EQ(quad.bounds.origin.y.value, 40);
  EXPECT_EQ(quad.bounds.size.width.value, 30);
  EXPECT_EQ(quad.bounds.size.height.value, 12);
  EXPECT_EQ(quad.fill.color, dore::rgba_to_hsla({0, 1, 0, 1}));
}

// Typesets a real fraction and checks its bar against the font's own constants, which covers
// typesetting and painting together.
TEST(PaintFrame, AFractionsBarIsAStrokedLineOfTheRulesThickness) {
  auto fonts = FontSet::load_embedded();
  ASSERT_TRUE(fonts);
  auto document = compute_paged_document(**fonts, "\\displaystyle\\frac12", TypesetRequest{kSize, {0, 0, 0, 1}});
  ASSERT_TRUE(document);
  auto frame = std::make_shared<Frame>(document->page);
  Painted painted(frame, {dore::px(kPenX), dore::px(kPenY)});
  float thickness = float(font().constant("FractionRuleThickness")) * kSize / float(font().units_per_em());
  // The baseline is taken to lie document->height below the page's top. The axis is AxisHeight
  // above it, so that distance is subtracted.
  float axis = kPenY + document->height - float(font().constant("AxisHeight")) * kSize / float(font().units_per_em());
  int bars = 0;
  for (const auto& path : painted.scene().paths()) {
    // The bar is recognised by its height alone. The count after the loop makes sure that exactly
    // one path matched, since with no match the checks inside would never run.
    if (std::abs(path.bounds.size.height.value - thickness) > 0.01f) continue;
    ++bars;
    EXPECT_NEAR(path.bounds.origin.x.value, kPenX, 0.01f);
    // The bar is as wide as the whole formula, because the fraction is all there is in it.
    EXPECT_NEAR(path.bounds.size.width.value, document->width, 0.01f);
    // Half the thickness is added to the top edge because the middle of the bar, not its edge,
    // sits on the axis.
    EXPECT_NEAR(path.bounds.origin.y.value + thickness / 2, axis, 0.01f);
  }
  EXPECT_EQ(bars, 1);
  EXPECT_EQ(painted.scene().paths().size(), 3u) << "the two digits and the bar";
}

// Covers both ways a paint reaches the window: as the fill of a text run and as the fill a line
// without a stroke falls back on.
TEST(PaintFrame, PaintsOtherThanSolidColoursAreDrawnOpaqueBlack) {
  auto frame = std::make_shared<Frame>();
  // The alpha of 0.2 must vanish with the colour, since the expected black is opaque.
  frame->items.push_back(text_at(kPenX, kPenY, {glyph_of('1')}, Paint{Paint::Kind::Gradient, {1, 0, 0, 0.2f}}));
  ShapeItem line;
  line.geometry = LineGeometry{10, 0};
  line.fill = Paint{Paint::Kind::Tiling, {0, 1, 0, 1}};
  frame->items.push_back(FrameItem{0, 10, line});
  Painted painted(frame);
  const auto& paths = painted.scene().paths();
  ASSERT_EQ(paths.size(), 2u);
  for (const auto& path : paths) EXPECT_EQ(path.color.color, dore::Hsla::black());
  // A line without a stroke takes its fill and a width of one pixel.
  EXPECT_NEAR(paths[1].bounds.size.height.value, 1, 0.01f);
  // The counterpart for solid paints: an alpha of 0.5 has to survive the conversion.
  EXPECT_EQ(paint_color(Paint::solid({0.2f, 0.4f, 0.6f, 0.5f})), dore::rgba_to_hsla({0.2f, 0.4f, 0.6f, 0.5f}));
}

}  // namespace
}  // namespace xtypst
