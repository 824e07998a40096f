/*
 * Runs the manager with one compiled language and watches its cache. Comparing two StyledRuns
 * compares shared pointers, so equality proves a cache hit, while comparing the pointed-to lists
 * checks the ranges and colours. Themes that colour only strings keep the expected runs short.
 */
#include "syntax/syntax_manager/syntax_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace syntax {
namespace {

using enum SyntaxName;
using ::testing::ElementsAre;

// The hue tells the themes apart in the resulting runs; the other items stay at their defaults.
SyntaxTheme theme_named(std::string_view name, float string_hue) {
  SyntaxTheme theme;
  theme.name = dore::SharedString(std::string(name));
  theme.string = SyntaxItemStyle{dore::Hsla{string_hue, 1, 0.5f, 1}, std::nullopt, std::nullopt};
  return theme;
}

// A manager with only Json compiled: enough to see what the cache keeps.
SyntaxManager json_manager() {
  SyntaxManager manager = new_syntax_manager();
  HighlightConfigs configs;
  InjectionQueries injections;
  // value() is the check here: a query that fails to build ends the test at this point.
  configs[index_of(Json)].emplace(build_highlight_config(*manager.syntax(Json), manager.syntaxes, injections).value());
  manager.install(std::move(configs));
  manager.theme = theme_named("A", 0.1f);
  return manager;
}

StyledRun string_run(std::size_t start, std::size_t end, float hue) {
  HighlightStyle style;
  style.color = dore::Hsla{hue, 1, 0.5f, 1};
  return {start, end, style};
}

TEST(SyntaxManagerHighlight, RunsAreCachedPerTextLanguageAndThemeName) {
  SyntaxManager manager = json_manager();
  std::string_view code = R"(["a", "b"])";
  StyledRuns first = manager.highlight(code, Json);
  // Ranges are byte offsets with the end excluded, and the quotes belong to the string. In ["a",
  // "b"] the first string covers bytes 1 to 3 and the second bytes 6 to 8.
  EXPECT_THAT(*first, ElementsAre(string_run(1, 4, 0.1f), string_run(6, 9, 0.1f)));
  EXPECT_EQ(manager.highlight(rope::Rope(code), Json), first) << "the same text from a rope is a hit";
  EXPECT_EQ(manager.cache.len(), 1u);

  manager.theme = theme_named("B", 0.2f);
  // The same text under another theme name is a second entry, and the changed text on the next
  // line a third.
  EXPECT_THAT(*manager.highlight(code, Json), ElementsAre(string_run(1, 4, 0.2f), string_run(6, 9, 0.2f)));
  EXPECT_THAT(*manager.highlight(R"(["a", "c"])", Json), ElementsAre(string_run(1, 4, 0.2f), string_run(6, 9, 0.2f)));
  EXPECT_EQ(manager.cache.len(), 3u);

  manager.theme = theme_named("A", 0.1f);
  // Going back to theme "A" finds the first entry again, so changing the theme does not empty the
  // cache.
  EXPECT_EQ(manager.highlight(code, Json), first);
  EXPECT_EQ(manager.cache.len(), 3u);
}

TEST(SyntaxManagerHighlight, PlainAndUnconfiguredLanguagesGiveNoRunsAndCacheNothing) {
  SyntaxManager manager = json_manager();
  EXPECT_TRUE(manager.highlight(R"(["a"])", Plain)->empty());
  EXPECT_TRUE(manager.highlight(R"(["a"])", std::nullopt)->empty());
  // JavaScript has a Syntax but no compiled configuration in this manager.
  EXPECT_TRUE(manager.highlight("let x = 1;", JavaScript)->empty());
  EXPECT_TRUE(manager.highlight("", Json)->empty());
  EXPECT_EQ(manager.cache.len(), 0u);
}

TEST(SyntaxManagerHighlight, NothingIsHighlightedBeforeTheQueriesAreIn) {
  SyntaxManager manager = new_syntax_manager();
  // Grammars and texts are there from the start; only the compiled configurations are missing.
  EXPECT_EQ(manager.syntax(Json)->name, Json);
  EXPECT_TRUE(manager.highlight(R"(["a"])", Json)->empty());
  EXPECT_EQ(manager.cache.len(), 0u);
}

TEST(SyntaxManagerHighlight, TheCacheDropsTheLeastRecentlyUsedText) {
  SyntaxManager manager = json_manager();
  StyledRuns kept = manager.highlight(R"(["kept"])", Json);
  // Held until the end on purpose: while this pointer lives, a newly computed list cannot get the
  // same address, so the final EXPECT_NE is reliable.
  StyledRuns oldest = manager.highlight(R"(["0"])", Json);
  // Adds kMaxEntries new texts to the two already there, so two have to go. Looking up "kept"
  // every 16 rounds renews it, while "0" is never asked for again and ages out.
  for (std::size_t i = 1; i <= HighlightCache::kMaxEntries; ++i) {
    manager.highlight(fmt::format(R"(["{}"])", i), Json);
    if (i % 16 == 0) {
      EXPECT_EQ(manager.highlight(R"(["kept"])", Json), kept);
    }
  }
  EXPECT_EQ(manager.cache.len(), HighlightCache::kMaxEntries);
  EXPECT_EQ(manager.highlight(R"(["kept"])", Json), kept) << "used recently, so kept";
  EXPECT_NE(manager.highlight(R"(["0"])", Json), oldest) << "dropped, so highlighted again";
}

}  // namespace
}  // namespace syntax
