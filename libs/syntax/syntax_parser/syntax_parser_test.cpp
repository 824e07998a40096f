/*
 * Feeds short snippets through the capture step and compares the result with strings of the form
 * name start-end, in the order the runs were built, so both names and order are pinned. The first
 * groups cover how neighbouring captures join, how predicates filter matches and how injected
 * languages mix with their host. The last two tests give style_runs and flatten_runs runs made by
 * hand, so they need no grammar.
 */
#include "syntax/syntax_parser/syntax_parser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "syntax/test_support/compiled_manager.h"

namespace syntax {
namespace {

using enum SyntaxName;
using test::compiled_manager;
using test::describe;
using test::runs_of;
using test::runs_within;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The run for fn starts at 4, one blank after pub ends at 3, so it is pushed as 0-6; the earlier
// 0-3 stays in the list. The brackets grow the same way, from 8-9 to 8-13, and an empty gap counts
// as blank.
TEST(CaptureRuns, ACaptureOfTheLastRunsNameAcrossABlankCoversBoth) {
  EXPECT_THAT(runs_of("pub fn f() {}", Rust),
              ElementsAre("keyword 0-3", "keyword 0-6", "function 7-8", "punctuation.bracket 8-9",
                          "punctuation.bracket 8-10", "punctuation.bracket 8-12", "punctuation.bracket 8-13"));
}

TEST(CaptureRuns, AGapThatIsNotBlankKeepsItsOwnStyle) {
  // The comma in the gap 4-6 stops the second string from reaching back to byte 1.
  EXPECT_THAT(runs_of(R"(["a", "b"])", Json), ElementsAre("string 1-4", "string 6-9"));
  EXPECT_THAT(runs_of("[1, 2, 3]", Json), ElementsAre("number 1-2", "number 4-5", "number 7-8"));
}

TEST(CaptureRuns, TheFirstStyledCaptureOfANodeDecidesItsName) {
  // The constructor and constant patterns match too, but the node was a variable first; the
  // locals capture before them is structural and decides nothing.
  EXPECT_THAT(runs_of("FOO;", JavaScript), ElementsAre("local.reference 0-3", "variable 0-3", "variable 0-3",
                                                       "variable 0-3", "punctuation.delimiter 3-4"));
}

TEST(CaptureRuns, TextPredicatesReadTheCapturedText) {
  // `#match? "^[A-Z_][A-Z\d_]+$"` on a shorthand property.
  EXPECT_THAT(runs_within("x = { FOO }", JavaScript, 6, 9), ElementsAre("constant 6-9"));
  EXPECT_THAT(runs_within("x = { foo }", JavaScript, 6, 9), IsEmpty());
  // `#not-match?` and `#match?` keep documentation comments apart from the others.
  EXPECT_THAT(runs_of("/// a\n//// b", Rust), ElementsAre("comment.doc 0-6", "comment 6-12"));
  // `#lua-match?`: a capitalised name matches the type pattern too (whose run takes the name of
  // the variable run before it); a lower-case one does not.
  EXPECT_THAT(runs_within("const Foo = 1;", Zig, 6, 9), ElementsAre("variable 6-9", "variable 6-9"));
  EXPECT_THAT(runs_within("const foo = 1;", Zig, 6, 9), ElementsAre("variable 6-9"));
}

TEST(CaptureRuns, NothingToHighlight) {
  EXPECT_THAT(runs_of("", JavaScript), IsEmpty());
  EXPECT_THAT(runs_of(R"({"a": 1})", Plain), IsEmpty());
  EXPECT_THAT(describe(capture_runs(compiled_manager(), TextProvider(R"({"a": 1})"), std::nullopt)), IsEmpty());
  EXPECT_THAT(runs_of("package main\nfunc main() {}", Go), IsEmpty()) << "Go has no highlights";
  EXPECT_THAT(runs_of("cmake_minimum_required(VERSION 3.25)", CMake), IsEmpty()) << "CMake has no grammar";
}

// The script content starts at byte 16 and is parsed alone, so let is 0-3 in its own tree; inject
// adds 16 back to get 16-19.
TEST(Injections, AScriptElementIsHighlightedAsJavaScriptWhereItStands) {
  EXPECT_THAT(
      runs_within("<p>a</p><script>let x = 1;</script>", Html, 16, 26),
      ElementsAre("keyword 16-19", "variable 20-21", "operator 22-23", "number 24-25", "punctuation.delimiter 25-26"));
}

TEST(Injections, ADocumentationCommentIsHighlightedAsJsDoc) {
  std::string_view code = "/**\n * @param {number} a\n */\nf();";
  // The injected runs come before the host's comment run, yet they still show when flattened,
  // because 7-13 and 15-21 are shorter than 0-28.
  EXPECT_THAT(runs_within(code, JavaScript, 0, 28), ElementsAre("keyword 7-13", "type 15-21", "comment 0-28"));
  EXPECT_THAT(runs_within("/* @param {number} a */", JavaScript, 0, 23), ElementsAre("comment 0-23"))
      << "a comment with one asterisk is not documentation";
}

TEST(Injections, TaggedTemplatesTakeTheTagsLanguage) {
  // Css has no highlights: only the host's string run covers the template.
  EXPECT_THAT(runs_within("css`a { color: red }`;", JavaScript, 3, 21), ElementsAre("string 3-21"));
  EXPECT_THAT(runs_within("x = html`<b>${y}</b>`;", JavaScript, 9, 12),
              ElementsAre("punctuation.bracket 9-10", "tag 10-11", "punctuation.bracket 11-12"));
}

// Injected and host runs both cover the body. For equal ranges such as 3-4 flatten_runs takes the
// later, the host's, while the operator at 5-6 has only the injected run. The name at 0-1 grows to
// 0-2 by the joining rule in the host's append.
TEST(Injections, AMacroBodyIsHighlightedAsRust) {
  // The "+" is a bare token of the host's token tree; only the injected parse sees an operator.
  EXPECT_THAT(runs_of("m!(1 + 2);", Rust),
              ElementsAre("function 0-1", "function 0-2", "punctuation.bracket 2-3", "number 3-4", "operator 5-6",
                          "number 7-8", "punctuation.bracket 8-9", "punctuation.bracket 2-3", "number 3-4",
                          "number 7-8", "punctuation.bracket 8-9", "punctuation.delimiter 9-10"));
}

TEST(Injections, HostsWithoutInjectionQueriesInjectNothing) {
  EXPECT_THAT(runs_of("<% let x = 1 %><p>hi</p>", Ejs), ElementsAre("keyword 0-2", "keyword 13-15"));
  EXPECT_THAT(runs_of("<% let x = 1 %><p>hi</p>", Erb), ElementsAre("keyword 0-2", "keyword 13-15"));
  EXPECT_THAT(runs_of("~SQL\"select 1\"", Elixir), IsEmpty());
  // When no injection is set up, the content capture is recorded as an ordinary run; it cannot
  // style, so the comment capture of the same bytes keeps its own name.
  EXPECT_THAT(runs_of("// note", Zig), ElementsAre("injection.content 0-7", "comment 0-7", "comment 0-7"));
}

TEST(Highlights, ScriptDialectsColourWhatJavaScriptColours) {
  for (SyntaxName language : {TypeScript, Tsx}) {
    EXPECT_THAT(runs_of(R"(let s = "hi";)", language), ElementsAre("keyword 0-3", "variable 4-5", "operator 6-7",
                                                                   "string 8-12", "punctuation.delimiter 12-13"))
        << variant_name(language);
  }
  EXPECT_THAT(runs_within("// c\nauto s = \"x\";", Cpp, 0, 17),
              ElementsAre("comment 0-4", "type 5-9", "variable 10-11", "operator 12-13", "string 14-17"));
}

HighlightStyle colour(float hue) {
  HighlightStyle style;
  style.color = dore::Hsla{hue, 1, 0.5f, 1};
  return style;
}

TEST(StyleRuns, EndsAreClampedToTheTextButNotBelowTheStart) {
  SyntaxTheme theme;
  theme.keyword = SyntaxItemStyle{colour(0.1f).color, std::nullopt, std::nullopt};
  std::vector<CaptureRun> runs = {{"keyword", CaptureStyleSlots::of("keyword"), 2, 8},
                                  {"keyword", CaptureStyleSlots::of("keyword"), 12, 15},
                                  {"escape", CaptureStyleSlots::of("escape"), 0, 3}};
  auto styled = style_runs(theme, runs, 10);
  ASSERT_EQ(styled.size(), 3u);
  EXPECT_EQ(styled[0].end, 8u);
  EXPECT_EQ(styled[1].start, 12u);
  // For 12-15 in a text of 10 the end is first cut to 10 and then raised to the start, giving the
  // empty 12-12, which flatten_runs drops.
  EXPECT_EQ(styled[1].end, 12u);
  EXPECT_EQ(styled[0].style, colour(0.1f));
  EXPECT_EQ(styled[2].style, std::nullopt);
}

TEST(FlattenRuns, TheShortestCoveringRunDecidesAndUnstyledRunsLetOthersShow) {
  std::vector<HighlightedRun> runs = {
      {colour(0.1f), 0, 10},   // a string
      {colour(0.2f), 3, 5},    // an escape inside it
      {std::nullopt, 6, 8},    // a structural capture
      {colour(0.3f), 12, 14},  //
      {colour(0.4f), 12, 14},  // the same bytes again: the later wins
      {colour(0.5f), 14, 16},  //
      {colour(0.5f), 16, 18},  // adjacent and equal: joined
  };
  // At 3 the run of length 2 beats the one of length 10, and at 5 the long one resumes. The
  // unstyled 6-8 adds no boundaries, so 5-10 stays whole; nothing covers 10-12, so no run is made
  // there.
  EXPECT_THAT(flatten_runs(runs),
              ElementsAre(StyledRun{0, 3, colour(0.1f)}, StyledRun{3, 5, colour(0.2f)}, StyledRun{5, 10, colour(0.1f)},
                          StyledRun{12, 14, colour(0.4f)}, StyledRun{14, 18, colour(0.5f)}));
  EXPECT_THAT(flatten_runs({}), IsEmpty());
}

}  // namespace
}  // namespace syntax
