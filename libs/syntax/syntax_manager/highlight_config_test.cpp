/*
 * Compiles deliberately good and bad highlights texts against the real grammars and checks the
 * exact error text, the log lines and what is still built. The first test goes through the two
 * helpers, which swap one query text and flatten the result to a string. The next two break one
 * language inside a set and check that the damage stays with that language. The last one reads the
 * compiled JavaScript query to pin the order of its patterns.
 */
#include "syntax/syntax_manager/highlight_config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "xlog/test_support/log_lines.h"

namespace syntax {
namespace {

using enum SyntaxName;
using ::testing::HasSubstr;

// Works on a copy, so the loaded set stays untouched. `name` must have a grammar, because its
// entry is dereferenced unchecked. The Syntax keeps only a view of `highlights`, so that text must
// outlive it, as the string literals below do.
Syntax with_highlights(SyntaxName name, std::string_view highlights) {
  Syntaxes all = load_syntaxes();
  Syntax syntax = *all[index_of(name)];
  syntax.highlights_query = highlights;
  return syntax;
}

// Gives "(built)" on success, so one string comparison covers both outcomes. Each call starts with
// its own empty InjectionQueries, so no case depends on an earlier one.
std::string config_error(const Syntax& syntax) {
  InjectionQueries injections;
  auto config = build_highlight_config(syntax, load_syntaxes(), injections);
  return config ? "(built)" : config.error().chain();
}

TEST(HighlightConfig, AQueryThatDoesNotFitItsGrammarSaysWhereAndWhy) {
  // Rows and columns count from 1, the offset from 0. The first line is 16 bytes plus its newline,
  // so row 2 starts at offset 17; a space and "(" follow, which puts the node name at offset 19,
  // column 3.
  EXPECT_EQ(config_error(with_highlights(Json, "(string) @string\n (no_such_node) @x")),
            "Tree sitter query cannot initialize: Query error in the highlights text at row 2, column 3 (offset 19): "
            "NodeType: no_such_node");
  EXPECT_EQ(config_error(with_highlights(Json, "(string @string")),
            "Tree sitter query cannot initialize: Query error in the highlights text at row 1, column 9 (offset 8): "
            "Syntax: (string @string");
  // The outer position is the start of the pattern holding the predicate, just after the newline.
  // The inner "offset 1" counts within the expression "[" itself.
  EXPECT_EQ(config_error(with_highlights(Json, "\n((string) @s (#match? @s \"[\"))")),
            "Tree sitter query cannot initialize: Query error in the highlights text at row 2, column 1 (offset 1): "
            "Predicate: invalid regular expression \"[\" at offset 1: missing terminating ] for character class");
  EXPECT_THAT(config_error(with_highlights(Json, "((string) @s (#eq? @s))")),
              HasSubstr("Predicate: #eq? takes a capture and a capture or a string"));
  EXPECT_EQ(config_error(with_highlights(Json, "((string) @s (#strip! @s \"x\") (#set! priority 105))")), "(built)")
      << "predicates the highlighter has no use for are skipped";
}

TEST(HighlightConfig, AFailingLanguageIsLoggedAndLeftOutAndTheOthersBuild) {
  Syntaxes syntaxes = load_syntaxes();
  syntaxes[index_of(Json)]->highlights_query = "(no_such_node) @x";
  // Holds just two languages, so no other one can add log lines or cost compile time.
  Syntaxes few;
  few[index_of(Json)] = syntaxes[index_of(Json)];
  few[index_of(Toml)] = syntaxes[index_of(Toml)];
  // Created after load_syntaxes, which logs a line of its own that would upset the count below.
  xlog::test::LogLines logs;
  HighlightConfigs configs = build_highlight_configs(few);
  EXPECT_FALSE(configs[index_of(Json)].has_value());
  EXPECT_TRUE(configs[index_of(Toml)].has_value());
  auto lines = logs.lines();
  // An ASSERT, because the lines below index into the result.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_THAT(lines[0], HasSubstr("syntax should be initialized"));
  EXPECT_THAT(lines[1], HasSubstr("syntax_name=Json"));
  EXPECT_THAT(lines[2], HasSubstr("error=Tree sitter query cannot initialize: Query error in the highlights text at "
                                  "row 1, column 2 (offset 1): NodeType: no_such_node"));
}

TEST(HighlightConfig, AFailingInjectionQueryOnlyRemovesThatLanguageFromItsHost) {
  Syntaxes syntaxes;
  Syntaxes all = load_syntaxes();
  for (SyntaxName name : {Html, JavaScript, Css}) syntaxes[index_of(name)] = all[index_of(name)];
  // JavaScript is broken here only as a guest; the Html text itself stays valid and must still
  // build.
  syntaxes[index_of(JavaScript)]->highlights_query = "(no_such_node) @x";
  xlog::test::LogLines logs;
  InjectionQueries injections;
  auto html = build_highlight_config(*syntaxes[index_of(Html)], syntaxes, injections);
  ASSERT_TRUE(html);
  ASSERT_EQ(html->injection_queries.size(), 1u);
  EXPECT_EQ(html->injection_queries[0].first, Css);
  EXPECT_EQ(html->injection_query(JavaScript), nullptr);
  auto lines = logs.lines();
  // A failed guest costs one line, while a language failing in its own right costs three, as in
  // the test above.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr("failed to build injection query for JavaScript: Query error in the highlights text "
                                  "at row 1, column 2 (offset 1): NodeType: no_such_node"));
}

TEST(HighlightConfig, InjectionPatternsComeFirstWithTheLanguagesTheyName) {
  InjectionQueries injections;
  Syntaxes all = load_syntaxes();
  // The numbers below are pattern indexes: 0 to 9 come from the injections text and 10 starts the
  // locals text. Adding or removing a pattern in the JavaScript injections shifts them.
  auto config = build_highlight_config(*all[index_of(JavaScript)], all, injections);
  ASSERT_TRUE(config);
  const CompiledQuery& query = config->query;
  EXPECT_EQ(query.injection_language(0), JsDoc);
  EXPECT_EQ(query.injection_language(1), std::nullopt) << "\"regex\" names no language here";
  EXPECT_EQ(query.injection_language(2), Css);
  EXPECT_EQ(query.injection_language(9), GraphQL) << "a language without a grammar is still named";
  EXPECT_EQ(query.injection_language(10), std::nullopt) << "the first locals pattern";
  EXPECT_EQ(query.capture_name(*config->injection_content_capture), "injection.content");
}

}  // namespace
}  // namespace syntax
