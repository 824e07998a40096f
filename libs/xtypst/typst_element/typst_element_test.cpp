// The math element in a window of the test platform: sized and coloured by the text style, laid
// out by its drawn content, typeset once per formula, and empty on an error.
#include "xtypst/typst_element/typst_element.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dore-linux/test_support/log_lines.h"
#include "dore/element/drawable.h"
#include "xtypst/test_support/math_window.h"

namespace xtypst {
namespace {

using dore::px;

// The math element, recording the bounds it is laid out in.
struct Recorded {
  using RequestLayoutState = TypstElement::RequestLayoutState;
  using PrepaintState = TypstElement::PrepaintState;

  TypstElement inner;
  // Shared with the test, because the element itself is moved into the tree and the test can read
  // the bounds only through this pointer. It must not be null.
  std::shared_ptr<dore::Bounds<dore::Pixels>> bounds;

  std::optional<dore::ElementId> id() const { return inner.id(); }
  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>& id,
                                                                   dore::Window& window, dore::App& app) {
    return inner.request_layout(id, window, app);
  }
  // The laid-out bounds are first known in this phase. Each draw overwrites the stored value, so a
  // test reads those of the latest one.
  PrepaintState prepaint(const std::optional<dore::UniqueElementId>& id, dore::Bounds<dore::Pixels> b,
                         RequestLayoutState& state, dore::Window& window, dore::App& app) {
    *bounds = b;
    return inner.prepaint(id, b, state, window, app);
  }
  void paint(const std::optional<dore::UniqueElementId>& id, dore::Bounds<dore::Pixels> b, RequestLayoutState& state,
             PrepaintState& prepaint, dore::Window& window, dore::App& app) {
    inner.paint(id, b, state, prepaint, window, app);
  }
};

// The formula at (10, 20) in a box whose text style is `style`; the element's bounds land in `bounds`.
dore::AnyElement formula_at(std::string latex, dore::StyleRefinement style,
                            std::shared_ptr<dore::Bounds<dore::Pixels>> bounds) {
  // The wrapper only passes calls on, so the size under test is the one TypstElement asks for.
  Recorded recorded{TypstElement(dore::SharedString(std::move(latex))), std::move(bounds)};
  return dore::into_any_element(
      dore::div().size(400, 200).child(dore::div().absolute_at(10, 20).refine(style).child(std::move(recorded))));
}

// The smallest box around all paths of the scene, or a zero box when there are none. The device
// units are taken over as pixels without scaling, so comparing them with element bounds needs a
// window scale of one.
dore::Bounds<dore::Pixels> path_bounds(const dore::Scene& scene) {
  dore::Bounds<dore::Pixels> all{};
  bool first = true;
  for (const auto& path : scene.paths()) {
    dore::Bounds<dore::Pixels> b{{px(path.bounds.origin.x.value), px(path.bounds.origin.y.value)},
                                 {px(path.bounds.size.width.value), px(path.bounds.size.height.value)}};
    // The first path replaces the initial box. A union with it could stretch the result to the
    // window's origin.
    all = first ? b : all.union_with(b);
    first = false;
  }
  return all;
}

// Compares the element in the window with a direct layout of the same formula at the size the rems
// should resolve to.
TEST(TypstElement, TakesItsSizeAndColourFromTheTextStyle) {
  auto bounds = std::make_shared<dore::Bounds<dore::Pixels>>();
  dore::Hsla translucent_red = dore::rgba_to_hsla({1, 0, 0, 0.5f});
  test::MathWindow window([&](dore::Window&, dore::App&) {
    return formula_at("x^2+\\frac12", test::text_style(dore::FixedLength::rems(1.25f), translucent_red), bounds);
  });
  // 1.25 rem at the window's 16 px rem is 20 px.
  MathLayout at_20 = layout_math_element(window.manager(), "x^2+\\frac12", 20, {1, 0, 0, 0.5f});
  ASSERT_TRUE(at_20.document);
  // The element takes whole pixels.
  EXPECT_EQ(bounds->size.width.value, std::ceil(at_20.size.width.value));
  // Only the rounding up to whole pixels may separate the element's size from the direct layout's.
  EXPECT_EQ(bounds->size.height.value, std::ceil(at_20.size.height.value));
  MathLayout at_16 = layout_math_element(window.manager(), "x^2+\\frac12", 16, {1, 0, 0, 0.5f});
  // Typesetting scales with the font size, so the widths before rounding should have the ratio
  // 1.25.
  EXPECT_NEAR(at_20.size.width.value / at_16.size.width.value, 20.0f / 16.0f, 0.01f);

  // Every glyph is filled with the text colour, its alpha kept at 0.5.
  const dore::Scene& scene = window.scene();
  // The formula has five symbols, x, 2, +, 1 and 2. Asking for at least four keeps the colour loop
  // below from passing on an empty scene.
  ASSERT_GE(scene.paths().size(), 4u);
  for (const auto& path : scene.paths()) {
    dore::Rgba color = dore::hsla_to_rgba(path.color.color);
    EXPECT_NEAR(color.r, 1, 1e-4);
    EXPECT_NEAR(color.g, 0, 1e-4);
    EXPECT_NEAR(color.a, 0.5f, 1e-4);
  }
  // What is drawn lies inside the element.
  dore::Bounds<dore::Pixels> ink = path_bounds(scene);
  // The hundredth of a pixel on each side allows for float rounding.
  EXPECT_GE(ink.left().value, bounds->left().value - 0.01f);
  EXPECT_GE(ink.top().value, bounds->top().value - 0.01f);
  EXPECT_LE(ink.right().value, bounds->right().value + 0.01f);
  EXPECT_LE(ink.bottom().value, bounds->bottom().value + 0.01f);
}

// Checks the measured box against the document's height and depth, then checks that paint places
// the ink accordingly.
TEST(TypstElement, IsSizedByItsContentAndPaintedShiftedByItsOffset) {
  auto bounds = std::make_shared<dore::Bounds<dore::Pixels>>();
  test::MathWindow window([&](dore::Window&, dore::App&) {
    return formula_at("1+2", test::text_style(dore::FixedLength::pixels(16), dore::Hsla::black()), bounds);
  });
  MathLayout layout = layout_math_element(window.manager(), "1+2", 16, {0, 0, 0, 1});
  ASSERT_TRUE(layout.document);
  const PagedDocument& document = *layout.document;
  // A text run reaches one font size above its baseline, above the page's top here.
  EXPECT_NEAR(layout.offset.y.value, document.height - 16, 1e-4);
  EXPECT_EQ(layout.offset.x.value, 0);
  // The page box is height plus depth tall, and the run adds 16 minus height above it. With height
  // 11 and depth 1 the box is 12 + 5 = 17, which is depth + 16.
  EXPECT_NEAR(layout.size.height.value, document.depth + 16, 1e-4);
  EXPECT_NEAR(layout.size.width.value, document.width, 1e-4);
  // The glyphs are drawn with the page's baseline 16 px below the element's top.
  EXPECT_EQ(bounds->origin.y.value, 20);
  dore::Bounds<dore::Pixels> ink = path_bounds(window.scene());
  // 20 is where formula_at puts the box, and 16 is the font size, the reach of a run above its
  // baseline.
  float baseline = 20 + 16;
  EXPECT_NEAR(ink.bottom().value, baseline + document.depth, 0.05f);
  EXPECT_NEAR(ink.top().value, baseline - document.height, 0.05f);
}

// What a clip shows of a formula: exactly the glyphs of the unclipped formula that reach into it.
TEST(TypstElement, AClippedFormulaDrawsTheGlyphsThatReachIntoTheClip) {
  // Eight letters and seven plus signs, each drawn as one path, give the fifteen paths asserted
  // below.
  const std::string latex = "a+b+c+d+e+f+g+h";
  // Draws the formula in a new window behind a clip and returns the path bounds in drawing order.
  auto draw = [&](float clip_left, float clip_width) {
    auto bounds = std::make_shared<dore::Bounds<dore::Pixels>>();
    test::MathWindow window([&](dore::Window&, dore::App&) {
      // The box inside is placed relative to the clip, so its position takes clip_left off again.
      // For a clip at 45 it stands at -35, which is 10 in the window, and formula_at adds another
      // 10 to put the formula at x 20.
      dore::Div clip = dore::div().absolute_at(clip_left, 0).size(clip_width, 200).overflow_hidden();
      // The formula keeps its place in the window whatever the clip.
      return dore::into_any_element(dore::div().size(400, 200).child(std::move(clip).child(
          dore::div()
              .absolute_at(10 - clip_left, 20)
              .child(
                  formula_at(latex, test::text_style(dore::FixedLength::pixels(16), dore::Hsla::black()), bounds)))));
    });
    std::vector<dore::Bounds<dore::DeviceUnits>> drawn;
    for (const auto& path : window.scene().paths()) drawn.push_back(path.bounds);
    return drawn;
  };
  std::vector<dore::Bounds<dore::DeviceUnits>> whole = draw(0, 400);
  ASSERT_EQ(whole.size(), 15u);
  struct Case {
    float left;
    float width;
  };
  // The cases run from the full window through partial clips and a sliver half a pixel wide to a
  // clip of zero width, which intersects no glyph and expects an empty list.
  for (Case c : {Case{0, 400}, Case{0, 40}, Case{45, 30}, Case{60, 0.5f}, Case{300, 100}, Case{0, 0}}) {
    std::vector<dore::Bounds<dore::DeviceUnits>> expected;
    dore::Bounds<dore::DeviceUnits> clip{{{c.left}, {0}}, {{c.width}, {200}}};
    for (const auto& b : whole)
      if (!b.intersect(clip).size.is_empty()) expected.push_back(b);
    std::vector<dore::Bounds<dore::DeviceUnits>> drawn = draw(c.left, c.width);
    // This has to stop the test on a mismatch, because the loop below indexes both lists with the
    // same i.
    ASSERT_EQ(drawn.size(), expected.size()) << c.left << " " << c.width;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      // The comparison is exact: a clip may leave glyphs out, but it must neither move those that
      // remain nor cut their recorded bounds down to the visible part.
      EXPECT_EQ(drawn[i].origin.x.value, expected[i].origin.x.value) << c.left << " " << c.width << " " << i;
      EXPECT_EQ(drawn[i].size.width.value, expected[i].size.width.value) << c.left << " " << c.width << " " << i;
    }
  }
}

// Follows the manager's cache counts through redraws and direct calls. The order matters, since
// each count builds on the calls before it.
TEST(TypstElement, AFormulaIsTypesetOnceAndItsGlyphPathsAreKept) {
  auto bounds = std::make_shared<dore::Bounds<dore::Pixels>>();
  test::MathWindow window([&](dore::Window&, dore::App&) {
    return formula_at("a+a+b", test::text_style(dore::FixedLength::pixels(16), dore::Hsla::black()), bounds);
  });
  std::size_t paths = window.scene().paths().size();
  // The paths are counted per placed glyph, a, +, a, + and b, while the cache below counts
  // distinct glyphs.
  EXPECT_EQ(paths, 5u);
  EXPECT_EQ(window.manager().cached_documents(), 1u);
  EXPECT_EQ(window.manager().cached_glyph_paths(), 3u) << "a, + and b";
  // Every redraw builds the element anew, so only the manager's cache can keep the count at one.
  for (int i = 0; i < 3; ++i) window.window.redraw();
  EXPECT_EQ(window.manager().cached_documents(), 1u) << "the same typeset result";
  auto first = window.manager().typeset("a+a+b", 16, {0, 0, 0, 1});
  // This compares shared pointers, so it holds only if the second call returns the very same
  // object, not an equal one.
  EXPECT_EQ(window.manager().typeset("a+a+b", 16, {0, 0, 0, 1}), first);
  EXPECT_EQ(window.manager().cached_documents(), 2u) << "a typeset without the window's text fallback";
  // The second document uses the same three glyphs at the same size, so no path is added.
  EXPECT_EQ(window.manager().cached_glyph_paths(), 3u);
  EXPECT_EQ(window.scene().paths().size(), paths);
  // Another size is another formula.
  window.manager().typeset("a+a+b", 17, {0, 0, 0, 1});
  // The font size is part of what identifies a cached formula: 17 px adds an entry beside those at
  // 16 px.
  EXPECT_EQ(window.manager().cached_documents(), 3u);
}

// The formula lacks the second argument of \frac, and the element has no source fallback, so
// nothing stands in for it.
TEST(TypstElement, AFormulaThatDoesNotTypesetLogsOnceAndTakesNoRoom) {
  // The log capture must exist before the window, whose constructor already draws the formula and
  // causes the error.
  dore_linux::test::LogLines lines;
  auto bounds = std::make_shared<dore::Bounds<dore::Pixels>>();
  test::MathWindow window([&](dore::Window&, dore::App&) {
    return formula_at("\\frac{1}", test::text_style(dore::FixedLength::pixels(16), dore::Hsla::black()), bounds);
  });
  // Lays the broken formula out once more. If the failure were not remembered, this would log a
  // second line and the count below would be 2.
  window.window.redraw();
  EXPECT_EQ(bounds->size.width.value, 0);
  EXPECT_EQ(bounds->size.height.value, 0);
  EXPECT_TRUE(window.scene().paths().empty());
  int errors = 0;
  for (const std::string& line : lines.lines()) {
    if (line.find("typst error=missing argument for \\frac") != std::string::npos) ++errors;
  }
  EXPECT_EQ(errors, 1);
}

// Uses DivWindow directly, because MathWindow would install the manager whose absence is tested
// here.
TEST(TypstElementDeathTest, NeedsTheTypstManager) {
  // The window is built inside the death statement, so the stop happens in the child process and
  // the test program goes on.
  EXPECT_DEATH(
      {
        dore::test::DivWindow window(
            [](dore::Window&, dore::App&) { return dore::into_any_element(TypstElement(dore::SharedString("x"))); });
      },
      "no global of type xtypst::TypstManager exists");
}

}  // namespace
}  // namespace xtypst
