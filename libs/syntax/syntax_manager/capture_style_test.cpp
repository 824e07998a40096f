/*
 * Checks capture lookup and style conversion through `style_for_capture`, each test filling in a
 * fresh theme with just the styles it needs. The first three tests cover which theme member wins
 * for a name, and the last covers how font styles and weights are carried over and passed on by
 * `refinement`.
 */
#include "syntax/syntax_manager/capture_style.h"

#include <gtest/gtest.h>

namespace syntax {
namespace {

const dore::Hsla kRed{0, 1, 0.5f, 1};
const dore::Hsla kBlue{0.66f, 1, 0.5f, 1};

SyntaxItemStyle colored(dore::Hsla color) { return {color, std::nullopt, std::nullopt}; }

HighlightStyle color_style(dore::Hsla color) {
  HighlightStyle style;
  style.color = color;
  return style;
}

TEST(StyleForCapture, FallsBackOnceToTheFirstPartOfTheName) {
  SyntaxTheme theme;
  theme.comment = colored(kRed);
  theme.string = colored(kBlue);
  theme.string_special = colored(kRed);
  theme.keyword = colored(kBlue);
  theme.constant = colored(kRed);
  theme.punctuation_list_marker = colored(kBlue);
  theme.type_ = colored(kRed);
  theme.operator_ = colored(kBlue);
  struct Case {
    std::string_view capture;
    std::optional<HighlightStyle> style;
  };
  // "string.special.symbol" must come out blue, from "string", and not red, from "string.special".
  // "number" is a known name that this theme leaves unset, "escape" is known only as
  // "string.escape", and "operator_" is the member's name, not the capture's.
  const Case cases[] = {
      {"comment.doc", color_style(kRed)},
      {"string.special.symbol", color_style(kBlue)},
      {"string.special", color_style(kRed)},
      {"keyword.function", color_style(kBlue)},
      {"constant.builtin", color_style(kRed)},
      {"escape", std::nullopt},
      {"Keyword", std::nullopt},
      {"number", std::nullopt},
      {"local.reference", std::nullopt},
      {"punctuation.list_marker", color_style(kBlue)},
      {"type.builtin", color_style(kRed)},
      {"operator", color_style(kBlue)},
      {"operator_", std::nullopt},
  };
  // The capture name is appended so that a failure tells which row it came from.
  for (const Case& c : cases) EXPECT_EQ(style_for_capture(theme, c.capture), c.style) << c.capture;
}

TEST(StyleForCapture, BracketsTakeThePunctuationStyleOnlyWhenTheirOwnIsUnset) {
  // The same theme passes through three states: nothing set, only the general style set, then both
  // set, where the specific one wins.
  SyntaxTheme theme;
  EXPECT_EQ(style_for_capture(theme, "punctuation.bracket"), std::nullopt);
  theme.punctuation = colored(kRed);
  EXPECT_EQ(style_for_capture(theme, "punctuation.bracket"), color_style(kRed));
  theme.punctuation_bracket = colored(kBlue);
  EXPECT_EQ(style_for_capture(theme, "punctuation.bracket"), color_style(kBlue));
}

TEST(StyleForCapture, AnEmptyStyleStopsTheFallback) {
  SyntaxTheme theme;
  theme.comment = colored(kRed);
  // The optional is set but its item has no fields, which differs from leaving `comment_doc`
  // unset: the result is a style that changes nothing, not the red of `comment`.
  theme.comment_doc = SyntaxItemStyle{};
  EXPECT_EQ(style_for_capture(theme, "comment.doc"), HighlightStyle{});
}

TEST(StyleForCapture, FontStylesAndWeights) {
  SyntaxTheme theme;
  theme.link_uri = SyntaxItemStyle{std::nullopt, SyntaxFontStyle::Underline, std::nullopt};
  theme.emphasis = SyntaxItemStyle{std::nullopt, SyntaxFontStyle::Italic, std::nullopt};
  theme.title = SyntaxItemStyle{std::nullopt, std::nullopt, dore::FontWeight{700}};

  auto underlined = style_for_capture(theme, "link_uri");
  // This has to be an ASSERT, because the lines below dereference the optional and must not run
  // when it is empty.
  ASSERT_TRUE(underlined);
  EXPECT_EQ(underlined->font_style, dore::FontStyle::Normal);
  EXPECT_EQ(underlined->underline, (dore::UnderlineStyle{dore::Pixels{1.0f}, std::nullopt, false}));
  EXPECT_EQ(underlined->color, std::nullopt);

  auto italic = style_for_capture(theme, "emphasis");
  EXPECT_EQ(italic->font_style, dore::FontStyle::Italic);
  EXPECT_EQ(italic->underline, std::nullopt);

  auto bold = style_for_capture(theme, "title");
  EXPECT_EQ(bold->font_weight, dore::FontWeight{700});
  EXPECT_EQ(bold->color, std::nullopt) << "a bold run keeps the surrounding colour";
  EXPECT_EQ(bold->font_style, std::nullopt);

  auto refinement = underlined->refinement();
  EXPECT_EQ(refinement.font_style, dore::FontStyle::Normal);
  EXPECT_TRUE(refinement.underline.has_value());
  // `HighlightStyle` has no font family, so the refinement must leave that field unset.
  EXPECT_FALSE(refinement.font_family.has_value());
}

}  // namespace
}  // namespace syntax
