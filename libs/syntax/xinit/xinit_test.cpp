#include "syntax/xinit/xinit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dore/test_support/test_platform.h"
#include "syntax-grammars/grammars/grammars.h"
#include "syntax-grammars/grammars/table_pages.h"
#include "syntax/syntax_manager/syntax_manager.h"
#include "syntax/syntax_theme/builtin_syntax_themes.h"
#include "xlog/test_support/log_lines.h"

namespace syntax {
namespace {

using enum SyntaxName;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

std::vector<SyntaxName> injected_languages(const HighlightConfig& config) {
  std::vector<SyntaxName> names;
  for (const auto& [name, query] : config.injection_queries) names.push_back(name);
  return names;
}

// What start-up builds is what a user's grammars and query texts allow: a query text that no
// longer fits its grammar shows up here as a missing configuration and an error line.
TEST(SyntaxInit, EveryLanguageWithAGrammarGetsItsConfigurationOffTheMainThread) {
  xlog::test::LogLines logs;
  // Finding a table's extent reads it: before start-up, so that this test maps no page of its own.
  std::vector<std::span<const std::byte>> tables;
  for (const TSLanguage* language : {tree_sitter_c_sharp(), tree_sitter_cpp(), tree_sitter_sql()}) {
    auto of_language = syntax_grammars::parse_table_bytes(language);
    tables.insert(tables.end(), of_language.begin(), of_language.end());
  }
  auto platform = std::make_shared<dore::test::TestPlatform>();
  auto app = dore::App::create(platform);
  int changes = 0;
  dore::Subscription observed;
  app->enter([&](dore::App& a) {
    ASSERT_TRUE(init(a));
    observed = a.observe_global<SyntaxManager>([&](dore::App&) { ++changes; });
  });

  EXPECT_EQ(platform->fake_text_system().added_font_files(), 26u) << "IBM Plex Sans, Serif and Mono";
  const SyntaxManager& manager = app->global<SyntaxManager>();
  EXPECT_EQ(manager.theme.name, builtin_syntax_themes().front().name);
  EXPECT_EQ(manager.font_family, "Lilex");
  EXPECT_FALSE(manager.highlight_configs_ready);
  EXPECT_TRUE(manager.highlight("let x = 1;", JavaScript)->empty()) << "plain until the queries are in";

  platform->dispatcher().run_until_parked();
  EXPECT_TRUE(manager.highlight_configs_ready);
  EXPECT_EQ(changes, 1);
  // Compiling read through every grammar's tables; their pages went back once the queries were in
  // (all but those a read of the data beside a table may map again).
  std::size_t checked = 0;
  for (std::span<const std::byte> table : tables) {
    const auto pages = syntax_grammars::mapped_pages(syntax_grammars::beyond_fault_around(table));
    EXPECT_EQ(pages.mapped, 0u);
    checked += pages.whole;
  }
  EXPECT_GT(checked, 256u);
  EXPECT_FALSE(manager.highlight("let x = 1;", JavaScript)->empty());

  const SyntaxName absent[] = {CMake, Diff, GraphQL, Proto};
  for (std::size_t i = 0; i < kSyntaxNameCount; ++i) {
    auto name = static_cast<SyntaxName>(i);
    bool has_grammar = std::find(std::begin(absent), std::end(absent), name) == std::end(absent);
    EXPECT_EQ(manager.syntax(name) != nullptr, has_grammar) << variant_name(name);
    EXPECT_EQ(manager.highlight_config(name) != nullptr, has_grammar) << variant_name(name);
  }

  const std::vector<SyntaxName> script = {JsDoc, Json, Css, Html, Sql, TypeScript, JavaScript, Tsx, Yaml};
  EXPECT_THAT(injected_languages(*manager.highlight_config(JavaScript)), ElementsAreArray(script));
  EXPECT_THAT(injected_languages(*manager.highlight_config(TypeScript)), ElementsAreArray(script));
  EXPECT_THAT(injected_languages(*manager.highlight_config(Markdown)),
              ElementsAreArray({MarkdownInline, Html, Toml, Yaml}));
  EXPECT_THAT(injected_languages(*manager.highlight_config(Rust)), ElementsAreArray({Rust}));
  EXPECT_THAT(injected_languages(*manager.highlight_config(Html)), ElementsAreArray({JavaScript, Css}));
  for (SyntaxName host : {Tsx, Ejs, Erb, Elixir, Zig, Python}) {
    EXPECT_THAT(injected_languages(*manager.highlight_config(host)), IsEmpty()) << variant_name(host);
  }
  EXPECT_TRUE(manager.highlight_config(Rust)->injection_content_capture.has_value());

  EXPECT_THAT(logs.lines(), IsEmpty());
}

}  // namespace
}  // namespace syntax
