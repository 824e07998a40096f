#include "fuzzy/matcher/fuzzy_matcher.h"

#include <gtest/gtest.h>

namespace fuzzy {
namespace {

struct Case {
  const char* candidate;
  const char* pattern;
  std::optional<std::int64_t> score;
};

// Each score worked out by hand from the rules in the header, e.g. "aoo_boo"/"ab": "a" at the
// start 16 + 2 * 8, the gap "oo_" -(3 + 3), "b" after "_" 16 + 7: 49.
TEST(FuzzyMatcher, ScoresByTheRules) {
  const Case cases[] = {
      {"ab", "ab", 52},
      {"aoo_boo", "ab", 49},
      {"acb", "ab", 44},
      {"camel case", "cc", 48},
      {"camelCase", "cc", 45},
      {"CamelCase", "cc", 43},
      {"camelcase", "cc", 41},
      {"camel ace", "cc", 39},
      {"OpenAI gpt-4o", "gpt", 64},
      {"OpenRouter GPT-4o", "gpt", 58},  // three matches in the other case: -2 each
      {"OpenRouter GPT-4o", "GPT", 64},
      {"OpenRouter GPT-4o", "xyz", std::nullopt},
      {"gpt4", "t4", 16 + (16 + 6 + 4)},  // a letter-to-digit step, consecutive
      // The best alignment, not the first: "a" and "b" at 1 and 3 give 16 - 4 + 16 = 28; at 5 and
      // 6, a word head and a consecutive match, 24 + 20.
      {"xaxb ab", "ab", 44},
      {"anything", "", 0},
      {"", "a", std::nullopt},
      {"ab", "abc", std::nullopt},
      {"ba", "ab", std::nullopt},
  };
  FuzzyMatcher matcher;
  for (const auto& c : cases)
    EXPECT_EQ(matcher.match(c.candidate, c.pattern), c.score) << c.candidate << " / " << c.pattern;
}

TEST(FuzzyMatcher, CaseIsSmartAndFoldsOnlyAscii) {
  FuzzyMatcher matcher;
  EXPECT_TRUE(matcher.match("GPT-4o", "gpt"));
  EXPECT_FALSE(matcher.match("gpt-4o", "GPT"));
  EXPECT_TRUE(matcher.match("Claude Sonnet", "CS"));
  EXPECT_FALSE(matcher.match("claude sonnet", "Cs"));
  // Non-ASCII letters are compared as they stand.
  EXPECT_TRUE(matcher.match("Émile", "É"));
  EXPECT_FALSE(matcher.match("émile", "É"));
  EXPECT_FALSE(matcher.match("Émile", "é"));
}

TEST(FuzzyMatcher, MatchesUnicodeScalarsAndSurvivesMalformedText) {
  FuzzyMatcher matcher;
  // One scalar each: a gap of one (the "ü") between "m" and "n".
  EXPECT_EQ(matcher.match("münchen", "mn"), matcher.match("mxnchen", "mn"));
  EXPECT_TRUE(matcher.match("日本語モデル", "本モ"));
  EXPECT_TRUE(
      matcher.match("a\xff"
                    "b",
                    "ab"));
  EXPECT_TRUE(
      matcher.match("a\xff"
                    "b",
                    "\xff"));
}

TEST(FuzzyMatcher, BetterMatchesScoreHigher) {
  FuzzyMatcher matcher;
  // A word head beats the middle of a word, fewer gaps beat more, a one-case match beats a mixed one.
  EXPECT_GT(*matcher.match("open router", "r"), *matcher.match("openrouter", "r"));
  EXPECT_GT(*matcher.match("claude", "cla"), *matcher.match("c-l-a", "cla"));
  EXPECT_GT(*matcher.match("sonnet", "son"), *matcher.match("Sonnet", "son"));
}

}  // namespace
}  // namespace fuzzy
