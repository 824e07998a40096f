/*
 * Checks the LaTeX math parser from two sides: whole formulas go through compute_paged_document to
 * show that they can be laid out, and small ones go through parse_math so that the tree or the
 * error can be examined. Trees are read by way of parse, which records a failure and hands back an
 * empty list, and codepoint, which reduces a node to its character. Rejected input is compared by
 * its exact message, so a reworded error in the parser needs the same change here.
 */
#include "xtypst/parse/parser.h"

#include <gtest/gtest.h>

#include "xtypst/document/paged_document.h"

namespace xtypst {
namespace {

// The failure is an EXPECT, so the calling test goes on with an empty list; a test that indexes
// several nodes asserts the size first.
MathList parse(std::string_view latex) {
  auto list = parse_math(latex);
  // error() is read only when there is no value, hence the conditional inside the message.
  EXPECT_TRUE(list) << latex << ": " << (list ? "" : list.error().chain());
  return list ? std::move(*list) : MathList{};
}

// Gives 0 for a nucleus that is not a Symbol, such as a fraction or a group, so a comparison with
// a real character fails instead of throwing.
char32_t codepoint(const Node& node) {
  const auto* symbol = std::get_if<Symbol>(&node.nucleus);
  return symbol ? symbol->codepoint : 0;
}

// Runs parsing and layout together, so a formula that parses but cannot be set fails here too. The
// fonts are loaded once and shared by the whole loop.
TEST(Parser, ReadsWhatModelsWrite) {
  auto fonts = FontSet::load_embedded();
  ASSERT_TRUE(fonts);
  const char* const formulas[] = {
      "x_1^2 + x'' + f^\\prime(x) + {}^{14}C",
      "\\frac{a}{b} + \\dfrac12 + \\tfrac{1}{2} + \\cfrac{1}{x} + \\binom{n}{k} + \\dbinom nk + \\tbinom nk",
      "\\sqrt{x} + \\sqrt[n]{x+1}",
      "\\sum_{i=1}^n \\prod_i \\int_0^1 \\iint \\oint \\bigcup_j \\bigoplus \\lim_{x\\to 0} \\max_k",
      "\\sin x \\cos y \\log n \\ln 2 \\exp \\det A \\operatorname{tr} \\operatorname*{argmin}_x",
      "\\left( x \\middle| y \\right] \\left. \\frac ab \\right\\} \\left\\langle a \\right\\rangle",
      "\\big( \\Big[ \\bigg\\{ \\Bigg| \\bigl( \\bigr) \\Bigm| \\biggl\\lfloor",
      "\\hat a \\check a \\tilde a \\acute a \\grave a \\dot a \\ddot a \\dddot a \\breve a \\bar a \\vec a \\mathring a",
      "\\widehat{abc} \\widetilde{abc} \\overrightarrow{AB} \\overleftarrow{AB} \\overleftrightarrow{AB}",
      "\\overbrace{a+b}^{n} \\underbrace{c+d}_{m} \\overbracket{x} \\underbracket{y} \\overline{z} \\underline{w}",
      "\\overset{!}{=} \\underset{x}{\\arg\\min} \\stackrel{def}{=} \\not= \\not\\in \\not\\approx \\not\\perp",
      "\\mathbf{A} \\mathit{B} \\mathrm{C} \\mathsf{D} \\mathtt{E} \\mathcal{F} \\mathscr{G} \\mathfrak{H} \\mathbb{I} "
      "\\boldsymbol{\\beta} \\bm{x}",
      "a\\,b\\:c\\;d\\!e\\quad f\\qquad g\\ h~i \\hspace{1em} j \\hspace{-3mu} k \\enspace l",
      "a\\phantom{x} \\hphantom{y} \\vphantom{\\frac12}b",
      "\\displaystyle x \\textstyle y \\scriptstyle z \\scriptscriptstyle w",
      "\\color{red} a \\textcolor{blue}{b} \\color[HTML]{00FF00} c \\color{#123} d \\color[rgb]{0,0.5,1} e",
      "\\begin{matrix} a & b \\\\ c & d \\end{matrix} \\begin{pmatrix} 1 \\end{pmatrix} "
      "\\begin{bmatrix} 1 \\end{bmatrix} \\begin{Bmatrix} 1 \\end{Bmatrix} \\begin{vmatrix} 1 \\end{vmatrix} "
      "\\begin{Vmatrix} 1 \\end{Vmatrix} \\begin{smallmatrix} 1 & 2 \\end{smallmatrix}",
      "f(x) = \\begin{cases} 1 & x > 0 \\\\ 0 & \\text{otherwise} \\end{cases}",
      "\\begin{aligned} a &= b \\\\ &= c \\end{aligned} \\begin{gathered} x \\\\ y \\end{gathered}",
      "\\begin{array}{l|cr} a & b & c \\\\ \\hline 1 & 2 & 3 \\\\[4pt] \\end{array}",
      "\\{ \\} \\% \\$ \\# \\& \\_ \\| \\backslash \\lbrace \\rbrace",
      "α + β ≤ γ → ∞, ∑ x ∈ ℝ",
      "\\alpha\\beta\\Gamma\\varepsilon\\vartheta\\varphi\\Omega\\infty\\partial\\nabla\\forall\\exists\\emptyset",
      "\\pm\\times\\div\\cdot\\circ\\cup\\cap\\wedge\\vee\\oplus\\otimes\\leq\\geq\\neq\\equiv\\approx\\sim\\subseteq"
      "\\Rightarrow\\iff\\mapsto\\to\\ldots\\cdots\\vdots\\ddots",
      "a \\bmod b \\pmod{m} \\mod{n}",
      "x \\label{eq:1} \\tag{1}",
      "a &= b \\\\ c &= d",
  };
  for (const char* latex : formulas) {
    auto document = compute_paged_document(**fonts, latex, TypesetRequest{});
    ASSERT_TRUE(document) << latex << ": " << document.error().chain();
    EXPECT_FALSE(document->page.items.empty()) << latex;
    EXPECT_GT(document->width, 0) << latex;
  }
}

// The cases cover unknown names, missing arguments, repeated scripts, unbalanced groups and bad
// lengths or colours.
TEST(Parser, ReportsWhatItCannotRead) {
  struct Case {
    const char* latex;
    const char* message;
  };
  // Some messages depend on what ends a list: in \text{a $b} the closing brace arrives while the
  // math is still open, so the missing '$' is reported and not a missing brace.
  const Case cases[] = {
      {"\\foo", "unknown command \\foo"},
      {"\\frac{1}", "missing argument for \\frac"},
      {"x^", "missing argument for \\^"},
      {"x^1^2", "double superscript"},
      {"x_1_2", "double subscript"},
      {"{x", "missing '}'"},
      {"x}", "unexpected '}'"},
      {"\\left( x", "\\left without \\right"},
      {"x \\right)", "\\right without \\left"},
      {"\\left x \\right)", "'x' is not a delimiter for \\left"},
      {"\\begin{foo} x \\end{foo}", "unknown environment foo"},
      {"\\begin{pmatrix} x \\end{bmatrix}", "\\begin{pmatrix} ended by \\end{bmatrix}"},
      {"\\begin{matrix} x", "missing \\end{matrix}"},
      {"\\color{nocolour} x", "unknown colour nocolour"},
      {"\\hspace{1000em}", "the length for \\hspace is longer than 100 em"},
      {"\\hspace{3furlongs}", "unknown unit 'furlongs' for \\hspace"},
      {"\\text{a $b}", "missing '$' after the math in \\text"},
      {"\\limits", "\\limits must follow an operator"},
      {"x \\end{matrix}", "\\end without \\begin"},
      {"$x$", "unexpected '$' in math"},
  };
  for (const Case& c : cases) {
    auto list = parse_math(c.latex);
    // This must stop the test, since the next line reads error(), which a successful result does
    // not have.
    ASSERT_FALSE(list) << c.latex;
    EXPECT_EQ(list.error().message(), c.message) << c.latex;
  }
}

TEST(Parser, BoundsWhatModelsMaySend) {
  std::string deep;
  // 65 is kMaxNesting + 1, so the innermost numerator lies past the limit however the braces are
  // closed afterwards.
  for (int i = 0; i < 65; ++i) deep += "\\frac{";
  deep += "x";
  for (int i = 0; i < 65; ++i) deep += "}{y}";
  EXPECT_EQ(parse_math(deep).error().message(), "the formula is nested more than 64 levels deep");
  std::string shallow;
  // 30 nested roots must still parse, which keeps the limit from being met by ordinary deep
  // formulas.
  for (int i = 0; i < 30; ++i) shallow += "\\sqrt{";
  shallow += "x" + std::string(30, '}');
  EXPECT_TRUE(parse_math(shallow));
  // One byte over the limit is enough: 32 * 1024 + 1 = 32769.
  EXPECT_EQ(parse_math(std::string(kMaxSourceBytes + 1, 'x')).error().message(),
            "the formula is longer than 32768 bytes");
  std::string cells = "\\begin{matrix}";
  // Every 50th cell ends its row, so 2500 cells fill 50 rows and the last "1" is cell 2501. Rows
  // of 50 stay below the 64-column limit, which would otherwise be reported instead.
  for (std::size_t i = 0; i < kMaxArrayCells; ++i) cells += (i % 50 == 49) ? "1\\\\" : "1&";
  cells += "1\\end{matrix}";
  EXPECT_EQ(parse_math(cells).error().message(), "the matrix has more than 2500 cells");
  // 64 ampersands separate 65 empty cells, one column too many, while the cell count stays far
  // below its own limit.
  std::string wide = "\\begin{matrix}" + std::string(kMaxArrayColumns, '&') + "\\end{matrix}";
  EXPECT_EQ(parse_math(wide).error().message(), "the matrix has more than 64 columns");
}

TEST(Parser, BuildsTheMathListOfTeX) {
  // A prime is a character of its own after its base, however it is written.
  for (const char* latex : {"x'", "x^\\prime", "x^{\\prime}"}) {
    MathList list = parse(latex);
    ASSERT_EQ(list.size(), 2u) << latex;
    EXPECT_EQ(codepoint(list[1]), 0x2032u) << latex;
  }
  // Two primes in a row become the single double-prime character, not two nodes.
  EXPECT_EQ(codepoint(parse("f''")[1]), 0x2033u);
  MathList subscripted = parse("x_1'");
  ASSERT_EQ(subscripted.size(), 2u);
  EXPECT_FALSE(subscripted[0].sub);
  EXPECT_TRUE(subscripted[1].sub) << "the subscript follows the prime";
  // '<' has a ready-made negated character, so the node stays a Symbol; \perp has none in
  // negated() and is wrapped in Negated instead.
  EXPECT_EQ(codepoint(parse("\\not<")[0]), 0x226Eu);
  EXPECT_TRUE(std::holds_alternative<Negated>(parse("\\not\\perp")[0].nucleus));
  // Classes.
  MathList classes = parse("a+b=(c),\\sum\\sin");
  const AtomType expected[] = {AtomType::Ord, AtomType::Bin,   AtomType::Ord,   AtomType::Rel, AtomType::Open,
                               AtomType::Ord, AtomType::Close, AtomType::Punct, AtomType::Op,  AtomType::Op};
  // The formula gives ten atoms, one for each expected class; stopping here on another size keeps
  // the indexing below in range.
  ASSERT_EQ(classes.size(), std::size(expected));
  for (std::size_t i = 0; i < classes.size(); ++i) EXPECT_EQ(classes[i].type, expected[i]) << i;
  // \sum leaves the placing of its scripts to the default, while \sin and \int put them beside the
  // operator unless \limits overrides that.
  EXPECT_EQ(classes[8].limits, Limits::Default);
  EXPECT_EQ(classes[9].limits, Limits::NoLimits);
  EXPECT_EQ(parse("\\int")[0].limits, Limits::NoLimits);
  EXPECT_EQ(parse("\\int\\limits")[0].limits, Limits::Limits);
  EXPECT_EQ(parse("\\frac12")[0].type, AtomType::Inner);
  // \color colours the rest of its group only.
  MathList colored = parse("a{\\color{red} b c} d");
  // The list is a, the braced group, d, so index 1 is the group, and the colour must sit on the
  // nodes in its body.
  const auto& inner = std::get<Group>(colored[1].nucleus).body;
  ASSERT_EQ(inner.size(), 2u);
  for (const Node& node : inner) ASSERT_TRUE(node.color && node.color->r == 1 && node.color->g == 0);
  EXPECT_FALSE(colored[0].color);
  EXPECT_FALSE(colored[2].color);
  // Rows outside an environment are aligned when they have columns, else gathered.
  EXPECT_EQ(std::get<Array>(parse("a &= b \\\\ c &= d")[0].nucleus).kind, Array::Kind::Aligned);
  EXPECT_EQ(std::get<Array>(parse("a \\\\ b")[0].nucleus).kind, Array::Kind::Gathered);
  // A final \\ opens no row.
  EXPECT_EQ(std::get<Array>(parse("\\begin{matrix} 1 \\\\ 2 \\\\ \\end{matrix}")[0].nucleus).rows.size(), 2u);
  // \mathtt sets ASCII in the monospaced face.
  EXPECT_EQ(std::get<Symbol>(std::get<Group>(parse("\\mathtt{a}")[0].nucleus).body[0].nucleus).face, FaceId::Mono);
}

}  // namespace
}  // namespace xtypst
