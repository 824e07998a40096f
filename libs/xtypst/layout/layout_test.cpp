// Rules of the layout beyond the golden table, each expectation from the tests' own font reader.
#include "xtypst/layout/layout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "xtypst/test_support/placed_items.h"
#include "xtypst/test_support/typeset_fixture.h"

namespace xtypst {
namespace {

using Layout = test::TypesetTest;
using test::find_glyph;
using test::RawGlyph;

TEST_F(Layout, BinaryOperationsWithNothingToCombineAreOrdinary) {
  const float medium = 1000.0f * 4 / 18, thick = 1000.0f * 5 / 18, thin = 1000.0f * 3 / 18;
  float one = advance('1'), plus = advance('+'), equals = advance('='), comma = advance(',');
  float open = advance('('), close = advance(')');
  struct Case {
    const char* latex;
    float width;
  };
  const Case cases[] = {
      {"1++1", one + 2 * plus + one + 2 * medium},      // the second + follows a binary: ordinary
      {"1+=1", one + plus + equals + one + 2 * thick},  // + before a relation: ordinary
      {"(+1)", open + plus + one + close},              // after an opening delimiter
      {"1+", one + plus},                               // at the end
      {"1,+1", one + comma + plus + one + thin},        // after punctuation: only the comma's thin space
      // \middle closes one part and opens the next: the binaries beside it are ordinary.
      {"\\left(1+\\middle|+1\\right)", open + one + plus + advance('|') + plus + one + close},
  };
  for (const Case& c : cases) EXPECT_NEAR(set(c.latex).width, c.width, 0.05f) << c.latex;
}

TEST_F(Layout, ScriptsFollowTheirShiftRules) {
  RawGlyph x = font().glyph_of(0x1D465), one = font().glyph_of('1'), two = font().glyph_of('2');
  float x_depth = float(std::max(0, -x.y_min));
  // A subscript alone.
  float sub = std::max({float(k("SubscriptShiftDown")), x_depth + float(k("SubscriptBaselineDropMin")),
                        script(float(one.y_max)) - float(k("SubscriptTopMax"))});
  PagedDocument lone = set("x_1");
  EXPECT_NEAR(find_glyph(lone.page, one.id).y - lone.height, sub, kEpsilon);
  // Both: the gap between them at least SubSuperscriptGapMin, the superscript raised first.
  PagedDocument both = set("x_1^2");
  float sup_shift = both.height - find_glyph(both.page, two.id).y;
  float sub_shift = find_glyph(both.page, one.id).y - both.height;
  EXPECT_GE((sup_shift - 0) - (script(float(one.y_max)) - sub_shift), float(k("SubSuperscriptGapMin")) - kEpsilon);
  EXPECT_GE(sup_shift, float(k("SuperscriptShiftUp")) - kEpsilon);
  // Under a radical the style is cramped: the superscript sits lower.
  PagedDocument cramped = set("\\sqrt{x^2}");
  float cramped_shift = find_glyph(cramped.page, x.id).y - find_glyph(cramped.page, two.id).y;
  EXPECT_NEAR(cramped_shift,
              std::max({float(k("SuperscriptShiftUpCramped")), float(x.y_max - k("SuperscriptBaselineDropMax")),
                        float(k("SuperscriptBottomMin"))}),
              kEpsilon);
}

TEST_F(Layout, MatricesAreCentredOnTheAxisWithAQuadBetweenColumns) {
  PagedDocument matrix = set("\\begin{matrix}1&2\\\\3&4\\end{matrix}");
  EXPECT_NEAR((matrix.height - matrix.depth) / 2, float(k("AxisHeight")), kEpsilon);
  auto glyphs = test::placed_glyphs(matrix.page);
  ASSERT_EQ(glyphs.size(), 4u);
  EXPECT_NEAR(glyphs[1].x - (glyphs[0].x + advance('1')), 1000, kEpsilon) << "one em between the columns";
  EXPECT_NEAR(glyphs[2].x, glyphs[0].x, kEpsilon);
  EXPECT_GT(glyphs[2].y - glyphs[0].y, 1000 * (0.84f + 0.36f) - kEpsilon) << "rows at least a strut apart";
}

TEST_F(Layout, AccentsAttachWhereTheFontSaysAndBarsKeepTheirGaps) {
  // \hat over x: the accent's attachment point over the letter's.
  PagedDocument hat = set("\\hat{x}");
  RawGlyph x = font().glyph_of(0x1D465);
  auto glyphs = test::placed_glyphs(hat.page);
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_NEAR(hat.width, float(x.advance), kEpsilon) << "an accent adds no width";
  // The letter is lower than the accent base height, so the accent keeps its own height.
  EXPECT_NEAR(glyphs[0].y, glyphs[1].y, kEpsilon);
  PagedDocument bar = set("\\overline{x}");
  EXPECT_NEAR(bar.height,
              float(x.y_max + k("OverbarVerticalGap") + k("OverbarRuleThickness") + k("OverbarExtraAscender")),
              kEpsilon);
}

TEST_F(Layout, SizedDelimitersTakeTheFirstVariantOfTheirSize) {
  std::uint32_t paren = font().glyph_id('(');
  auto variants = font().vertical_variants(paren);
  ASSERT_GE(variants.size(), 4u);
  const float sizes[] = {1.081f, 1.62f, 2.16f, 2.7f};
  const char* commands[] = {"\\big(", "\\Big(", "\\bigg(", "\\Bigg("};
  for (int i = 0; i < 4; ++i) {
    std::uint32_t expected = variants.back().first;
    for (auto [glyph, size] : variants) {
      if (float(size) >= sizes[i] * 1000) {
        expected = glyph;
        break;
      }
    }
    auto glyphs = test::placed_glyphs(set(commands[i]).page);
    ASSERT_EQ(glyphs.size(), 1u) << commands[i];
    EXPECT_EQ(glyphs[0].id, expected) << commands[i];
  }
  // Taller than any variant: an assembly of pieces, as tall as asked at least.
  PagedDocument tall = set("\\left( \\begin{matrix}1\\\\1\\\\1\\\\1\\\\1\\\\1\\end{matrix} \\right)");
  EXPECT_GT(test::placed_glyphs(tall.page).size(), 6u + 2u);
}

}  // namespace
}  // namespace xtypst

namespace xtypst {
namespace {

TEST_F(Layout, ColoursSetInsideAFormulaKeepTheTextColoursAlpha) {
  auto document = compute_paged_document(fonts(), "a\\color{blue} b {\\color[rgb]{1,0,0} c} d",
                                         TypesetRequest{16, {0, 0, 0, 0.5f}, Level::Text});
  ASSERT_TRUE(document);
  auto glyphs = test::placed_glyphs(document->page);
  ASSERT_EQ(glyphs.size(), 4u);
  const dore::Rgba expected[] = {{0, 0, 0, 0.5f}, {0, 0, 1, 0.5f}, {1, 0, 0, 0.5f}, {0, 0, 1, 0.5f}};
  for (std::size_t i = 0; i < glyphs.size(); ++i) EXPECT_EQ(glyphs[i].fill.color, expected[i]) << i;
}

}  // namespace
}  // namespace xtypst
