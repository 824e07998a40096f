/*
 * Tests code blocks at two levels. The CodeStyleRuns tests call code_style_runs directly with
 * made-up runs, while the CodeBlockWindow fixture draws a real block with a SyntaxManager
 * installed and reads the colours back from the shared span layout. The last test checks the
 * header names.
 */
#include "headless/components/code_block/code_block.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dore/element/empty.h"
#include "dore/test_support/div_window.h"
#include "syntax/syntax_manager/capture_style.h"
#include "syntax/syntax_manager/syntax_manager.h"

namespace headless::code_block {
namespace {

using syntax::SyntaxName;

dore::Hsla red() { return dore::rgba_to_hsla({1, 0, 0, 1}); }

TEST(CodeStyleRuns, HighlightedRunsRefineTheBaseAndGapsKeepIt) {
  dore::TextStyle base;
  base.color = dore::Hsla::white();
  syntax::HighlightStyle keyword{red(), dore::FontWeight{700}, std::nullopt, std::nullopt};
  // Over 12 bytes these two runs give five: a gap of 2, the keyword's 3, a gap of 2, the second
  // run's 2 and a tail of 3. The second run sets no style of its own, so it must keep the base's
  // white.
  std::vector<syntax::StyledRun> runs{{2, 5, keyword}, {7, 9, syntax::HighlightStyle{}}};
  std::vector<dore::SpanStyleRun> styled = code_style_runs(runs, 12, base);
  ASSERT_EQ(styled.size(), 5u);
  EXPECT_EQ((std::vector<std::size_t>{styled[0].len, styled[1].len, styled[2].len, styled[3].len, styled[4].len}),
            (std::vector<std::size_t>{2, 3, 2, 2, 3}));
  EXPECT_EQ(styled[0].span_style->color, dore::Hsla::white());
  EXPECT_EQ(styled[1].span_style->color, red());
  EXPECT_EQ(styled[1].span_style->font_weight, dore::FontWeight{700});
  EXPECT_EQ(styled[3].span_style->color, dore::Hsla::white());
}

TEST(CodeStyleRuns, EmptyCodeIsOneEmptyBaseRunAndRunsPastTheCodeAreCut) {
  dore::TextStyle base;
  std::vector<dore::SpanStyleRun> empty = code_style_runs({}, 0, base);
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty[0].len, 0u);
  syntax::HighlightStyle coloured;
  coloured.color = red();
  // The run [1, 40) over 4 bytes of code is cut to [1, 4): one base byte, then 3 coloured ones.
  std::vector<syntax::StyledRun> long_run{{1, 40, coloured}};
  std::vector<dore::SpanStyleRun> cut = code_style_runs(long_run, 4, base);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[1].len, 3u);
}

// A code block alone in a window, with every language's queries compiled.
class CodeBlockWindow : public testing::Test {
 protected:
  CodeBlockWindow()
      : window_([this](dore::Window&, dore::App&) {
          // Until colours() is first called there is neither a language nor code, so the window
          // shows an empty element. This keeps a CodeBlock from being rendered before the
          // constructor body has installed the SyntaxManager that it reads.
          if (!language_ && code_.empty()) return dore::into_any_element(dore::Empty{});
          CodeBlock block(dore::SharedString(code_), language_);
          // Replaces the block's own layout with the fixture's, which is how the tests see the
          // result of a draw.
          block.span_layout = layout_;
          return dore::into_any_element(std::move(block));
        }) {
    // Rust alone is compiled: enough to see highlighting, and Plain has no configuration anyway.
    syntax::SyntaxManager manager = syntax::new_syntax_manager();
    syntax::HighlightConfigs configs;
    syntax::InjectionQueries injections;
    configs[syntax::index_of(SyntaxName::Rust)].emplace(
        syntax::build_highlight_config(*manager.syntax(SyntaxName::Rust), manager.syntaxes, injections).value());
    // The manager must be complete before it is moved into the app below; later changes go through
    // the app's global, as the string test does.
    manager.install(std::move(configs));
    // A known text colour lets the tests tell unhighlighted code in the theme's colour from code
    // in the inherited one.
    manager.theme.color = dore::Hsla{0.5f, 1, 0.5f, 1};
    window_.app().insert_global(std::move(manager));
    window_.fixture.platform->fake_text_system().add_family("Lilex");
  }

  // The colours the code is drawn in, one per style run of its first line.
  std::vector<std::pair<std::size_t, dore::Hsla>> colours(std::string code, std::optional<SyntaxName> language) {
    code_ = std::move(code);
    language_ = language;
    // The redraw runs the builder with the new code and language and fills `layout_`, so it has to
    // come before the layout is read.
    window_.redraw();
    std::vector<std::pair<std::size_t, dore::Hsla>> out;
    for (const dore::LineStyleRun& run : layout_->borrow()->line_boxes().front().line_style_runs) {
      out.emplace_back(run.len, run.color);
    }
    return out;
  }
  const syntax::SyntaxTheme& theme() { return window_.app().global<syntax::SyntaxManager>().theme; }

  std::string code_;
  std::optional<SyntaxName> language_;
  // This and the two fields above are declared before `window_`, because the builder given to the
  // window reads them through `this`.
  std::shared_ptr<dore::SharedSpanLayout> layout_ = std::make_shared<dore::SharedSpanLayout>();
  dore::test::DivWindow window_;
};

TEST_F(CodeBlockWindow, CodeIsDrawnInTheThemesColours) {
  std::vector<std::pair<std::size_t, dore::Hsla>> runs = colours("fn main() {}", SyntaxName::Rust);
  ASSERT_FALSE(runs.empty());
  // "fn" is a keyword; the text around the highlighted tokens keeps the theme's own colour.
  std::optional<syntax::HighlightStyle> keyword = syntax::style_for_capture(theme(), "keyword");
  ASSERT_TRUE(keyword && keyword->color);
  EXPECT_EQ(runs.front(), (std::pair<std::size_t, dore::Hsla>{2, *keyword->color}));
  EXPECT_EQ(runs[1].second, (dore::Hsla{0.5f, 1, 0.5f, 1}));
}

TEST_F(CodeBlockWindow, AnInnerCaptureColoursItsBytesInsideTheOuterOne) {
  dore::Hsla string{0.1f, 1, 0.5f, 1};
  dore::Hsla escape{0.7f, 1, 0.5f, 1};
  syntax::SyntaxTheme& theme = window_.app().global_mut<syntax::SyntaxManager>().theme;
  // The two captures get different colours, set before the draw, so the nesting shows up in the
  // runs.
  theme.string = syntax::SyntaxItemStyle{string, std::nullopt, std::nullopt};
  theme.string_escape = syntax::SyntaxItemStyle{escape, std::nullopt, std::nullopt};
  // "a\nb" in quotes: the escape inside the string literal.
  std::vector<std::pair<std::size_t, dore::Hsla>> runs = colours("\"a\\nb\"", SyntaxName::Rust);
  // The source is six bytes: the quote and "a", then the backslash and "n" of the escape, then "b"
  // and the closing quote. The outer string therefore comes back in two pieces around the escape,
  // with no overlap.
  EXPECT_THAT(runs, testing::ElementsAre(std::pair<std::size_t, dore::Hsla>{2, string},
                                         std::pair<std::size_t, dore::Hsla>{2, escape},
                                         std::pair<std::size_t, dore::Hsla>{2, string}));
}

TEST_F(CodeBlockWindow, CodeWithoutAHighlightedLanguageKeepsTheInheritedStyle) {
  for (std::optional<SyntaxName> language : {std::optional<SyntaxName>(), std::optional(SyntaxName::Plain)}) {
    std::vector<std::pair<std::size_t, dore::Hsla>> runs = colours("fn main() {}", language);
    ASSERT_EQ(runs.size(), 1u);
    // All 12 bytes form one run in the default text colour. The theme's colour set in the fixture
    // must not appear, since it is applied only to a language with a configuration.
    EXPECT_EQ(runs[0], (std::pair<std::size_t, dore::Hsla>{12, dore::TextStyle{}.color}));
  }
}

TEST_F(CodeBlockWindow, EmptyCodeLaysOutOneEmptyLine) {
  // Passing a language matters here: with empty code and no language the builder would not make a
  // block at all.
  std::vector<std::pair<std::size_t, dore::Hsla>> runs = colours("", SyntaxName::Rust);
  EXPECT_EQ(layout_->borrow()->line_box_count(), 1u);
  // Either no run or a first run of length 0 is accepted for the empty line.
  EXPECT_TRUE(runs.empty() || runs[0].first == 0);
}

TEST(CodeBlockHeader, NamesEachLanguageAsWritten) {
  EXPECT_EQ(syntax_display_name(SyntaxName::JavaScript), "javascript");
  EXPECT_EQ(syntax_display_name(SyntaxName::CSharp), "csharp");
  EXPECT_EQ(syntax_display_name(SyntaxName::MarkdownInline), "MarkdownInline");
  // Zig is the last entry of the table, so a name dropped anywhere before it would make this
  // lookup fail.
  EXPECT_EQ(syntax_display_name(SyntaxName::Zig), "Zig");
}

}  // namespace
}  // namespace headless::code_block
