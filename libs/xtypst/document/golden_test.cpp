// The golden table: box metrics and placements of typical formulas at 1000 pixels per em, where
// a pixel is a font unit of Latin Modern Math. Every expectation is computed from what the tests'
// own reader takes from the font file, not from the typesetter.
#include <gtest/gtest.h>

#include <algorithm>

#include "xtypst/document/paged_document.h"
#include "xtypst/test_support/placed_items.h"
#include "xtypst/test_support/typeset_fixture.h"

namespace xtypst {
namespace {

using test::find_glyph;
using test::PlacedGlyph;
using test::RawGlyph;

using Golden = test::TypesetTest;

// The expected widths are glyph advances plus class spacing: 4/18 em on each side of a binary
// operator and 5/18 em on each side of a relation. In -1 the minus has nothing on its left, so it
// counts as ordinary and no medium space may appear beside it.
TEST_F(Golden, AtomsAreSpacedByTheirClassesAndALeadingBinaryIsOrdinary) {
  RawGlyph one = font().glyph_of('1'), two = font().glyph_of('2');
  RawGlyph plus = font().glyph_of('+'), equals = font().glyph_of('='), minus = font().glyph_of(0x2212);
  struct Case {
    const char* latex;
    float width;
    float height;
    float depth;
  };
  const float medium = 1000.0f * 4 / 18, thick = 1000.0f * 5 / 18;
  const Case cases[] = {
      {"1+2", float(one.advance + plus.advance + two.advance) + 2 * medium,
       float(std::max({one.y_max, plus.y_max, two.y_max})), float(-std::min({one.y_min, plus.y_min, two.y_min}))},
      {"1=2", float(one.advance + equals.advance + two.advance) + 2 * thick,
       float(std::max({one.y_max, equals.y_max, two.y_max})), float(std::max(0, -equals.y_min))},
      {"-1", float(minus.advance + one.advance), float(std::max(minus.y_max, one.y_max)), 0},
      // Scripts drop the medium space.
      {"\\scriptstyle 1+2", script(float(one.advance + plus.advance + two.advance)),
       script(float(std::max({one.y_max, plus.y_max, two.y_max}))),
       script(float(-std::min({one.y_min, plus.y_min, two.y_min})))},
  };
  for (const Case& c : cases) {
    PagedDocument document = set(c.latex);
    EXPECT_NEAR(document.width, c.width, kEpsilon) << c.latex;
    EXPECT_NEAR(document.height, c.height, kEpsilon) << c.latex;
    EXPECT_NEAR(document.depth, c.depth, kEpsilon) << c.latex;
  }
  // The literals pin the font as well as the formula. The three advances total 1778, so two medium
  // spaces of 222.2 give 2222.4 and two thick ones of 277.8 give 2333.6. The minus and the 1 alone
  // give 1278; one medium space would make that about 1500.
  EXPECT_NEAR(set("1+2").width, 2222.4f, 0.05f);
  EXPECT_NEAR(set("1=2").width, 2333.6f, 0.05f);
  EXPECT_NEAR(set("-1").width, 1278, kEpsilon);
}

TEST_F(Golden, ASuperscriptRisesByTheLargestOfItsThreeRules) {
  RawGlyph x = font().glyph_of(0x1D465), two = font().glyph_of('2');
  // The largest of three rises wins: the font's usual shift, the one that limits how far the
  // script's baseline may drop below the top of x, and the one that keeps the script's lowest ink
  // above a minimum. The descender is scaled first, because the script is set small.
  float shift = std::max({float(k("SuperscriptShiftUp")), float(x.y_max - k("SuperscriptBaselineDropMax")),
                          float(k("SuperscriptBottomMin")) + script(float(std::max(0, -two.y_min)))});
  EXPECT_NEAR(shift, 363, kEpsilon);
  PagedDocument document = set("x^2");
  EXPECT_NEAR(document.height, shift + script(float(two.y_max)), kEpsilon);
  // The shift of 363 plus a 2 that is 666 units tall, set at 70 percent (466.2), gives 829.2.
  EXPECT_NEAR(document.height, 829.2f, kEpsilon);
  // The italic correction of x comes before the script, and the font's space after a script is
  // counted even at the end of the formula.
  float sup_x = float(x.advance + font().italic_correction(x.id));
  EXPECT_NEAR(document.width, sup_x + script(float(two.advance)) + float(k("SpaceAfterScript")), kEpsilon);
  PlacedGlyph placed = find_glyph(document.page, two.id);
  EXPECT_NEAR(placed.x, sup_x, kEpsilon);
  // Page y grows downwards from the top edge, so a rise above the baseline is subtracted: 829.2 -
  // 363 puts the script's baseline at 466.2.
  EXPECT_NEAR(placed.y, document.height - shift, kEpsilon);
  EXPECT_NEAR(placed.size, script(1000), kEpsilon);
}

TEST_F(Golden, AFractionCentresItsRuleOnTheAxisAndShiftsItsParts) {
  RawGlyph one = font().glyph_of('1'), two = font().glyph_of('2');
  float axis = float(k("AxisHeight")), rule = float(k("FractionRuleThickness"));
  struct Case {
    const char* latex;
    Level level;
    float numerator_scale;
    const char* shift_up;
    const char* shift_down;
    const char* gap_above;
    const char* gap_below;
  };
  // The same source is set at two levels. Display keeps the parts at full size, while text level
  // sets them at script size and reads a different set of font constants.
  const Case cases[] = {
      {"\\frac12", Level::Display, 1, "FractionNumeratorDisplayStyleShiftUp",
       "FractionDenominatorDisplayStyleShiftDown", "FractionNumDisplayStyleGapMin", "FractionDenomDisplayStyleGapMin"},
      {"\\frac12", Level::Text, float(k("ScriptPercentScaleDown")) / 100, "FractionNumeratorShiftUp",
       "FractionDenominatorShiftDown", "FractionNumeratorGapMin", "FractionDenominatorGapMin"},
  };
  for (const Case& c : cases) {
    float s = c.numerator_scale;
    // The numerator's lowest ink must clear the top edge of the rule, which lies half a thickness
    // above the axis, by the minimum gap. The font's own shift applies when it already leaves that
    // much room.
    float up =
        std::max(float(k(c.shift_up)), axis + rule / 2 + float(k(c.gap_above)) + s * float(-std::min(0, one.y_min)));
    // This is the same rule mirrored. The denominator's top must stay the minimum gap under the
    // rule's lower edge, at axis - rule / 2. Since down is measured downwards from the baseline,
    // the axis height is subtracted.
    float down = std::max(float(k(c.shift_down)), s * float(two.y_max) + float(k(c.gap_below)) - axis + rule / 2);
    PagedDocument document = set(c.latex, c.level);
    EXPECT_NEAR(document.height, up + s * float(one.y_max), kEpsilon) << c.latex;
    EXPECT_NEAR(document.depth, down + s * float(std::max(0, -two.y_min)), kEpsilon) << c.latex;
    EXPECT_NEAR(document.width, s * float(std::max(one.advance, two.advance)), kEpsilon) << c.latex;
    auto lines = test::placed_lines(document.page);
    ASSERT_EQ(lines.size(), 1u) << c.latex;
    EXPECT_NEAR(lines[0].thickness, rule, kEpsilon);
    // A placed line's y is the middle of its stroke, so it is compared with the axis itself and
    // not with an edge of the rule.
    EXPECT_NEAR(lines[0].y, document.height - axis, kEpsilon) << "the rule is centred on the axis";
    EXPECT_NEAR(lines[0].dx, document.width, kEpsilon);
    EXPECT_NEAR(find_glyph(document.page, one.id).y, document.height - up, kEpsilon);
    EXPECT_NEAR(find_glyph(document.page, two.id).y, document.height + down, kEpsilon);
  }
  EXPECT_NEAR(set("\\frac12", Level::Display).height, 1343, kEpsilon);
  EXPECT_NEAR(set("\\frac12", Level::Display).depth, 686, kEpsilon);
  EXPECT_NEAR(set("\\frac12").height, 860.2f, kEpsilon);
  EXPECT_NEAR(set("\\frac12").depth, 345, kEpsilon);
  // A digit 500 units wide at 70 percent gives 350, so the fraction adds no space at its sides.
  EXPECT_NEAR(set("\\frac12").width, 350, kEpsilon);
}

TEST_F(Golden, ARadicalKeepsItsGapAboveTheBodyAndItsAscenderAboveTheRule) {
  RawGlyph x = font().glyph_of(0x1D465);
  // The two levels differ only in the gap constant; the rule thickness and the extra ascender are
  // shared.
  for (auto [level, gap_name] :
       {std::pair{Level::Text, "RadicalVerticalGap"}, std::pair{Level::Display, "RadicalDisplayStyleVerticalGap"}}) {
    PagedDocument document = set("\\sqrt{x}", level);
    auto lines = test::placed_lines(document.page);
    ASSERT_EQ(lines.size(), 1u);
    float rule = float(k("RadicalRuleThickness"));
    EXPECT_NEAR(lines[0].thickness, rule, kEpsilon);
    float baseline = document.height;
    // Page positions are turned into heights above the baseline here. The line's y is its middle,
    // so half the thickness is added to reach the lower edge before the subtraction.
    float rule_bottom = baseline - (lines[0].y + rule / 2);
    float rule_top = rule_bottom + rule;
    PlacedGlyph body = find_glyph(document.page, x.id);
    EXPECT_NEAR(body.y, baseline, kEpsilon);
    // The gap is tested as a minimum, so a sign taller than the body needs may leave more room.
    // The space above the rule, checked next, is exact.
    EXPECT_GE(rule_bottom - float(x.y_max), float(k(gap_name)) - kEpsilon) << gap_name;
    EXPECT_NEAR(document.height, rule_top + float(k("RadicalExtraAscender")), kEpsilon);
    // The rule starts where the sign ends and covers the body.
    EXPECT_LE(lines[0].x, body.x + kEpsilon);
    EXPECT_NEAR(lines[0].x + lines[0].dx, document.width, kEpsilon);
  }
}

TEST_F(Golden, ADisplaySumGrowsAndSetsItsLimitsAboveAndBelow) {
  std::uint32_t sum = font().glyph_id(0x2211);
  auto variants = font().vertical_variants(sum);
  ASSERT_FALSE(variants.empty());
  // The largest variant is the fallback when none reaches the font's minimum height for display
  // operators. Otherwise the loop takes the first one that does, which relies on the variants
  // being listed from small to large.
  std::uint32_t big = variants.back().first;
  for (auto [glyph, advance] : variants) {
    if (advance >= k("DisplayOperatorMinHeight")) {
      big = glyph;
      break;
    }
  }
  RawGlyph op = font().glyph(big);
  // The ink runs from -450 to 950, which is 1400 units in all. Its middle is (950 - 450) / 2 =
  // 250, the axis height, so the operator needs no shift of its own.
  EXPECT_EQ(op.y_max - op.y_min, 1400);
  PagedDocument document = set("\\sum_{i=1}^n", Level::Display);
  float baseline = document.height;
  PlacedGlyph placed = find_glyph(document.page, big);
  // Centred on the axis already: the variant keeps its own baseline.
  EXPECT_NEAR(placed.y, baseline, kEpsilon);
  float top = float(op.y_max), bottom = float(op.y_min);
  EXPECT_NEAR(top, 950, kEpsilon);
  EXPECT_NEAR(bottom, -450, kEpsilon);

  RawGlyph n = font().glyph_of(0x1D45B);
  PlacedGlyph upper = find_glyph(document.page, n.id);
  float upper_baseline = baseline - upper.y;
  // Two minimums hold at once: the gap from the operator's top to the limit's lowest ink, and the
  // rise of the limit's baseline. Both are lower bounds, because whichever asks for more decides
  // the place.
  EXPECT_GE(upper_baseline - script(float(std::max(0, -n.y_min))), top + float(k("UpperLimitGapMin")) - kEpsilon);
  EXPECT_GE(upper_baseline, top + float(k("UpperLimitBaselineRiseMin")) - kEpsilon);

  RawGlyph i = font().glyph_of(0x1D456);
  PlacedGlyph lower = find_glyph(document.page, i.id);
  float lower_baseline = baseline - lower.y;
  // The top of the lower limit is that of its tallest glyph, so i, = and 1 are all measured.
  // Heights below the baseline are negative here, which is why the checks that follow use upper
  // bounds.
  float lower_top =
      lower_baseline + script(float(std::max({i.y_max, font().glyph_of('=').y_max, font().glyph_of('1').y_max})));
  EXPECT_LE(lower_top, bottom - float(k("LowerLimitGapMin")) + kEpsilon);
  EXPECT_LE(lower_baseline, bottom - float(k("LowerLimitBaselineDropMin")) + kEpsilon);
  // The operator's bottom at -450 less a baseline drop of 600 gives -1050; the gap rule may push
  // the limit lower still.
  EXPECT_LE(lower_baseline, -1050 + kEpsilon);
  // The limits are centred over the operator.
  EXPECT_NEAR(upper.x + script(float(n.advance)) / 2, placed.x + float(op.advance) / 2, 1);
}

TEST_F(Golden, DelimitersAroundAFractionCoverItsExtentAboutTheAxis) {
  PagedDocument fraction = set("\\frac ab");
  float axis = float(k("AxisHeight"));
  // Delimiters grow evenly about the axis, so the side that extends further sets the reach for
  // both. With the text-level \frac12 measured above, height 860.2 and depth 345 about an axis of
  // 250 would give max(610.2, 595) = 610.2.
  float reach = std::max(fraction.height - axis, fraction.depth + axis);
  PagedDocument document = set("\\left(\\frac ab\\right)");
  float baseline = document.height;
  int parentheses = 0;
  for (const PlacedGlyph& glyph : test::placed_glyphs(document.page)) {
    RawGlyph raw = font().glyph(glyph.id);
    bool open = glyph.x < 1;
    // Only glyphs touching the left or right edge of the page, within one unit, are taken for
    // parentheses; the letters of the fraction are skipped.
    if (!open && glyph.x < document.width - float(raw.advance) - 1) continue;
    ++parentheses;
    float ink_top = baseline - glyph.y + float(raw.y_max);
    float ink_bottom = baseline - glyph.y + float(raw.y_min);
    EXPECT_GE(ink_top, axis + reach - kEpsilon);
    EXPECT_LE(ink_bottom, axis - reach + kEpsilon);
    EXPECT_NEAR((ink_top + ink_bottom) / 2, axis, 1) << "centred on the axis";
  }
  // Without this count the checks inside the loop would pass when no parenthesis was found. It
  // also requires each one to be a single glyph, as assembled pieces would be counted separately.
  EXPECT_EQ(parentheses, 2);
}

TEST_F(Golden, CommandsNameTheirUnicodeMathCharacters) {
  struct Case {
    const char* latex;
    char32_t codepoint;
  };
  // Several letters lie outside the Mathematical Alphanumeric Symbols block because Unicode had
  // already encoded them: italic h is U+210E, double-struck R is U+211D and script L is U+2112.
  // Adding an offset to the start of an alphabet would miss these.
  const Case cases[] = {{"\\alpha", 0x1D6FC},     {"\\mathbb R", 0x211D},  {"\\mathrm d", 'd'},
                        {"x", 0x1D465},           {"h", 0x210E},           {"\\Gamma", 0x393},
                        {"\\mathbf{x}", 0x1D431}, {"\\mathcal L", 0x2112}, {"\\mathfrak g", 0x1D524},
                        {"\\infty", 0x221E},      {"\\leq", 0x2264},       {"\\not=", 0x2260}};
  for (const Case& c : cases) {
    auto glyphs = test::placed_glyphs(set(c.latex).page);
    // One glyph is required, so \not= has to become the single character U+2260 and not a slash
    // laid over an equals sign.
    ASSERT_EQ(glyphs.size(), 1u) << c.latex;
    EXPECT_EQ(glyphs[0].id, font().glyph_id(c.codepoint)) << c.latex;
  }
}

TEST_F(Golden, BrokenAndUnboundedFormulasAreErrors) {
  // The braces balance, 10000 open and 10000 closed, so only the depth of nesting can make this
  // formula fail. The matrix row of 3001 cells and the run of 40000 letters are likewise well
  // formed and fail by size alone.
  std::string nested(10000, '{');
  nested += "x" + std::string(10000, '}');
  std::string huge_matrix = "\\begin{matrix}";
  for (int i = 0; i < 3000; ++i) huge_matrix += "1&";
  huge_matrix += "1\\end{matrix}";
  std::string long_source(40000, 'x');
  for (const std::string& latex : {std::string("\\frac{1}"), std::string("\\foo"), nested, huge_matrix, long_source,
                                   std::string("x^1^2"), std::string("\\left( x"), std::string("{x"), std::string("x}"),
                                   std::string("\\begin{pmatrix} 1 \\end{bmatrix}")}) {
    auto document = compute_paged_document(fonts(), latex, TypesetRequest{});
    // Only the first 40 characters are printed, since the generated sources run to tens of
    // thousands.
    EXPECT_FALSE(document) << latex.substr(0, 40);
  }
  EXPECT_EQ(compute_paged_document(fonts(), "\\foo", TypesetRequest{}).error().message(), "unknown command \\foo");
}

}  // namespace
}  // namespace xtypst

namespace xtypst {
namespace {

using test::RawGlyph;
using Constructs = test::TypesetTest;

TEST_F(Constructs, GeneralisedFractionsAreTheFractionsTheyStandFor) {
  // Each pair must give the same box at both levels. \over without braces splits the whole
  // formula, and within a group it takes everything on either side, so a+b becomes the numerator
  // and not just b.
  const std::pair<const char*, const char*> same[] = {
      {"{1 \\over 2}", "\\frac12"},
      {"{1 \\choose 2}", "\\binom12"},
      {"1 \\over 2", "\\frac12"},
      {"{a+b \\over c}", "\\frac{a+b}{c}"},
      {"\\begin{equation*} x^2 \\end{equation*}", "{x^2}"},
  };
  for (auto [written, meant] : same) {
    for (Level level : {Level::Text, Level::Display}) {
      PagedDocument a = set(written, level), b = set(meant, level);
      EXPECT_NEAR(a.width, b.width, kEpsilon) << written;
      EXPECT_NEAR(a.height, b.height, kEpsilon) << written;
      EXPECT_NEAR(a.depth, b.depth, kEpsilon) << written;
      // Counting the rules separates a fraction from a stack that happens to have the same size:
      // \choose must draw no more lines than \binom does.
      EXPECT_EQ(test::placed_lines(a.page).size(), test::placed_lines(b.page).size()) << written;
    }
  }
  // \atop stacks without a rule by the stack rules of the font.
  RawGlyph one = font().glyph_of('1'), two = font().glyph_of('2');
  PagedDocument atop = set("{1 \\atop 2}", Level::Display);
  EXPECT_TRUE(test::placed_lines(atop.page).empty());
  float up = float(k("StackTopDisplayStyleShiftUp")), down = float(k("StackBottomDisplayStyleShiftDown"));
  // The gap runs from the bottom of the 1, taken as 0 because the digit has no descender, to the
  // top of the 2, which lies at two.y_max - down above the baseline.
  float gap = (up - 0) - (float(two.y_max) - down);
  float min_gap = float(k("StackDisplayStyleGapMin"));
  // A shortfall is shared equally between the two parts. If the gap were 40 too small, the upper
  // part would rise by 20, and only that half shows in the height checked below.
  if (gap < min_gap) up += (min_gap - gap) / 2;
  EXPECT_NEAR(atop.height, up + float(one.y_max), kEpsilon);
}

TEST_F(Constructs, ABoxedFormulaHasTheFrameOfAnFbox) {
  RawGlyph one = font().glyph_of('1');
  // \fboxsep 3 pt and \fboxrule 0.4 pt of a 10 pt text: 300 and 40 units at 1000 pixels per em.
  const float inset = 340, rule = 40;
  PagedDocument document = set("\\boxed{1}");
  // The inset of 340 is the 300 of padding plus the 40 of the rule, so the frame lies inside the
  // measured box. A digit 500 wide gives 500 + 2 * 340 = 1180.
  EXPECT_NEAR(document.width, float(one.advance) + 2 * inset, kEpsilon);
  EXPECT_NEAR(document.height, float(one.y_max) + inset, kEpsilon);
  EXPECT_NEAR(document.depth, float(std::max(0, -one.y_min)) + inset, kEpsilon);
  auto lines = test::placed_lines(document.page);
  ASSERT_EQ(lines.size(), 4u);
  for (const auto& line : lines) EXPECT_NEAR(line.thickness, rule, kEpsilon);
  // The line's y is its middle, so a top rule lying wholly inside the box sits at 20. The first
  // two lines are expected to be the top and bottom rules, in that order.
  EXPECT_NEAR(lines[0].y, rule / 2, kEpsilon) << "the top rule inside the box";
  EXPECT_NEAR(lines[1].y, document.height + document.depth - rule / 2, kEpsilon);
  EXPECT_NEAR(test::find_glyph(document.page, one.id).x, inset, kEpsilon);
}

TEST_F(Constructs, CancelStrokesCrossTheBoxCornerToCorner) {
  RawGlyph x = font().glyph_of(0x1D465);
  // The box of a slanted letter includes its italic correction, so the strokes must span that
  // width and not the bare advance.
  float width = float(x.advance + font().italic_correction(x.id));
  struct Case {
    const char* latex;
    std::size_t strokes;
    float first_dy;  // negative: up from the bottom left
  };
  const Case cases[] = {{"\\cancel{x}", 1, -1}, {"\\bcancel{x}", 1, 1}, {"\\xcancel{x}", 2, -1}};
  for (const Case& c : cases) {
    PagedDocument document = set(c.latex);
    EXPECT_NEAR(document.width, width, kEpsilon) << c.latex << ": the box of x";
    EXPECT_NEAR(document.height, float(x.y_max), kEpsilon) << c.latex;
    auto lines = test::placed_lines(document.page);
    ASSERT_EQ(lines.size(), c.strokes) << c.latex;
    float total = document.height + document.depth;
    EXPECT_NEAR(lines[0].dx, width, kEpsilon) << c.latex;
    // A rising stroke starts at the bottom left, where y equals the total height, and has a
    // negative dy. A falling one starts at y = 0 with a positive dy. For \xcancel the rising
    // stroke comes first.
    EXPECT_NEAR(lines[0].dy, c.first_dy * total, kEpsilon) << c.latex;
    EXPECT_NEAR(lines[0].y, c.first_dy < 0 ? total : 0, kEpsilon) << c.latex;
    EXPECT_NEAR(lines[0].thickness, 40, kEpsilon) << c.latex;
  }
}

TEST_F(Constructs, AnExtensibleArrowGrowsToItsLabelAndSetsItAsALimit) {
  // A mu is 1/18 em of the label's own style: 700 / 18 = 38.9 units, so the 14 mu of padding come
  // to about 544.
  const float mu = script(1000) / 18;
  PagedDocument bare = set("\\xrightarrow{}");
  EXPECT_NEAR(bare.width, advance(0x2192), kEpsilon) << "no label: the arrow as it is";
  PagedDocument labelled = set("\\xrightarrow{aaaaaaaa}");
  RawGlyph a = font().glyph_of(0x1D44E);
  float label = script(float(8 * a.advance));
  EXPECT_GE(labelled.width, label + 14 * mu - kEpsilon) << "5 mu before and 9 mu after the label";
  // An assembly cannot match every length exactly, so up to 0.3 em of excess is accepted; a wider
  // arrow would mean that more pieces were used than needed.
  EXPECT_LT(labelled.width, label + 14 * mu + 0.3f * 1000) << "the smallest assembly that is long enough";
  test::PlacedGlyph first = test::find_glyph(labelled.page, a.id);
  // The gap rule adds the label's depth, taken as 0 for the letter a, so the larger of the two
  // font constants decides the shift.
  float shift = std::max(float(k("UpperLimitBaselineRiseMin")), float(k("UpperLimitGapMin")) + 0);
  RawGlyph arrow = font().glyph_of(0x2192);
  EXPECT_NEAR(first.size, script(1000), kEpsilon);
  // The label's baseline stands the limit's shift above the arrow's ink, whose assembled pieces
  // reach a little higher than the arrow glyph itself.
  float rise = labelled.height - first.y;
  EXPECT_GE(rise, float(arrow.y_max) + shift - kEpsilon) << "the label rises as an upper limit";
  EXPECT_LE(rise, float(arrow.y_max) + shift + 10) << "the label rises as an upper limit";
  // The label is centred together with the 3 mu that follow it, so the letters sit 1.5 mu, about
  // 58 units, to the left of the true centre.
  EXPECT_NEAR(first.x, (labelled.width - (label + 3 * mu)) / 2, kEpsilon) << "0 mu before and 3 mu after";
  // Both labels, below in the lower limit's place.
  PagedDocument both = set("\\xleftarrow[b]{a}");
  EXPECT_GT(both.depth, bare.depth);
}

TEST_F(Constructs, ASubstackSetsItsLinesOneEmOfTheirStyleApart) {
  RawGlyph one = font().glyph_of('1'), two = font().glyph_of('2');
  PagedDocument document = set("\\substack{1 \\\\ 2}");
  float y1 = test::find_glyph(document.page, one.id).y, y2 = test::find_glyph(document.page, two.id).y;
  // Page y grows downwards, so the second line has the larger value and the difference is
  // positive.
  EXPECT_NEAR(y2 - y1, 1000, kEpsilon);
  // Under a sum its lines are in script size and one script em apart.
  PagedDocument limits = set("\\sum_{\\substack{1 \\\\ 2}}", Level::Display);
  test::PlacedGlyph small_one = test::find_glyph(limits.page, one.id);
  EXPECT_NEAR(small_one.size, script(1000), kEpsilon);
  // The line distance follows the style of the lines: one em at 70 percent is 700, not 1000.
  EXPECT_NEAR(test::find_glyph(limits.page, two.id).y - small_one.y, script(1000), kEpsilon);
}

TEST_F(Constructs, TextFontCommandsUseTheTextFaces) {
  struct Case {
    const char* latex;
    FaceId face;
  };
  const Case cases[] = {
      {"\\textbf{a}", FaceId::TextBold},
      {"\\textit{a}", FaceId::TextItalic},
      {"\\emph{a}", FaceId::TextItalic},
      {"\\textit{\\emph{a}}", FaceId::Text},
      {"\\textbf{\\textit{a}}", FaceId::TextBoldItalic},
      {"\\textrm{a}", FaceId::Text},
      {"\\textsf{a}", FaceId::TextSans},
      {"\\texttt{a}", FaceId::Mono},
      {"\\text{\\bf a}", FaceId::TextBold},
      {"\\text{{\\it b} a}", FaceId::Text},
  };
  for (const Case& c : cases) {
    PagedDocument document = set(c.latex);
    auto glyphs = test::placed_glyphs(document.page);
    ASSERT_FALSE(glyphs.empty()) << c.latex;
    // The last glyph is the one that counts. In \text{{\it b} a} it is the a after the inner
    // group, which shows that the switch ended with the group; \emph inside \textit has to turn
    // back to upright.
    EXPECT_EQ(glyphs.back().face, c.face) << c.latex;
  }
  // Math inside text is math: an italic x between upright words.
  auto glyphs = test::placed_glyphs(set("\\text{for $x$ here}").page);
  RawGlyph x = font().glyph_of(0x1D465);
  EXPECT_TRUE(std::any_of(glyphs.begin(), glyphs.end(),
                          [&](const test::PlacedGlyph& g) { return g.face == FaceId::Math && g.id == x.id; }));
  // The old switches change the alphabet to the end of the group.
  auto switched = test::placed_glyphs(set("{\\bf v} w").page);
  // Within math, \bf selects another code point: bold v is U+1D42F, and w after the group returns
  // to the italic U+1D464.
  ASSERT_EQ(switched.size(), 2u);
  EXPECT_EQ(switched[0].id, font().glyph_of(0x1D42F).id) << "bold v";
  EXPECT_EQ(switched[1].id, font().glyph_of(0x1D464).id) << "italic w";
}

}  // namespace
}  // namespace xtypst
