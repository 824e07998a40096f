/*
 * Checks the theme-pack reader through its public entry point. Small helpers wrap raw JSON members
 * into a pack of one theme, so a test spells out just the part it is about, while the error table
 * reduces each parse to its message. The tests cover unset and null fields, the accepted forms of
 * styles and colours, error wording, the array form of records, debug text and what copies share.
 */
#include "syntax/syntax_theme/syntax_theme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "color/hex/hex.h"
#include "xjson/xjson.h"

namespace syntax {
namespace {

// Unwraps the parsed colour without a check, so pass valid colour texts only.
dore::Hsla hsla(std::string_view text) { return dore::rgba_to_hsla(color::try_from_hex(text).value()); }

// Pastes `themes` in as raw JSON: one theme, several separated by commas, or something that is no
// theme at all, such as `true` in the error cases.
std::string pack_of(const std::string& themes) { return R"({"name": "P", "syntax_themes": [)" + themes + "]}"; }

// One theme read from a pack holding only it; `members` are added after name and mode.
vara::Result<SyntaxTheme> read_theme(const std::string& members, std::string_view mode = "\"DARK\"") {
  // The comma comes only with members; without that test an empty `members` would leave a trailing
  // comma before the closing brace. `mode` is raw JSON too and brings its own quotes.
  std::string theme =
      R"({"name": "T", "theme_mode": )" + std::string(mode) + (members.empty() ? "" : ", ") + members + "}";
  auto pack = parse_syntax_theme_pack(pack_of(theme));
  // Keeps the reader's message, so that a failing test can print it.
  if (!pack) return vara::fail("{}", pack.error().message());
  // Copies the theme out, because the pack ends with this function.
  return pack->syntax_themes.at(0);
}

// An accepted text gives "(read)", which begins none of the expected messages, so a case that
// parses by mistake fails and shows that word.
std::string error_of(const std::string& text) {
  auto pack = parse_syntax_theme_pack(text);
  return pack ? "(read)" : pack.error().message();
}

TEST(SyntaxThemePack, CreditsAreOptional) {
  auto bare = parse_syntax_theme_pack(R"({"name": "Bare", "syntax_themes": []})");
  ASSERT_TRUE(bare.has_value());
  EXPECT_EQ(bare->author, std::nullopt);
  EXPECT_EQ(bare->url, std::nullopt);
  // An explicit null is accepted just as a missing key is.
  auto nulls = parse_syntax_theme_pack(R"({"name": "N", "author": null, "url": null, "syntax_themes": []})");
  ASSERT_TRUE(nulls.has_value());
  auto credited = parse_syntax_theme_pack(R"({"name": "C", "author": "A. Person", "syntax_themes": []})");
  EXPECT_EQ(credited->author, "A. Person");
}

TEST(SyntaxThemePack, AThemeOfNameAndModeOnlyHasEverythingUnset) {
  auto theme = read_theme("");
  ASSERT_TRUE(theme.has_value()) << theme.error().message();
  EXPECT_EQ(theme->name, "T");
  EXPECT_EQ(theme->theme_mode, ThemeMode::Dark);
// Expanding the theme's own field lists gives one check per colour and style, so a field added to
// the lists is covered here without an edit.
#define SYNTAX_TEST_UNSET(member) EXPECT_FALSE(theme->member.has_value()) << #member;
  SYNTAX_THEME_COLORS(SYNTAX_TEST_UNSET)
  SYNTAX_THEME_STYLES(SYNTAX_TEST_UNSET)
#undef SYNTAX_TEST_UNSET
}

TEST(SyntaxThemePack, StylesAndColoursInTheirForms) {
  // Mixes the forms on purpose: a three-digit colour, one padded with blanks, nulls, an empty
  // style, whole, fractional and negative weights, and an enumeration value written both as a
  // string and as a map with a null.
  auto theme = read_theme(
      R"("color": "#fff", "background": " #10203040 ", "hint_border": null,
         "comment": {"color": "#00000080", "font_style": "ITALIC"},
         "comment_doc": {}, "string": null,
         "keyword": {"font_weight": 700}, "tag": {"font_weight": 700.0, "font_style": {"UNDERLINE": null}},
         "enum": {"font_style": "OBLIQUE"}, "type": {"font_weight": -3.5}, "operator": {"font_style": "NORMAL"})",
      "\"LIGHT\"");
  ASSERT_TRUE(theme.has_value()) << theme.error().message();
  EXPECT_EQ(theme->theme_mode, ThemeMode::Light);
  EXPECT_EQ(theme->color, hsla("#ffffffff"));
  EXPECT_EQ(theme->background, hsla("#10203040"));
  EXPECT_EQ(theme->hint_border, std::nullopt);
  // Hex 80 is 128, so the alpha must be exactly 128 / 255; it has to come through the conversion
  // to HSLA unchanged.
  EXPECT_EQ(theme->comment->color->a, 128 / 255.0f);
  EXPECT_EQ(theme->comment->font_style, SyntaxFontStyle::Italic);
  ASSERT_TRUE(theme->comment_doc.has_value()) << "an empty style is still a style";
  EXPECT_EQ(*theme->comment_doc, SyntaxItemStyle{});
  EXPECT_FALSE(theme->string.has_value());
  EXPECT_EQ(theme->keyword->font_weight, dore::FontWeight{700});
  // 700 and 700.0 must end as the same float.
  EXPECT_EQ(theme->tag->font_weight, theme->keyword->font_weight);
  EXPECT_EQ(theme->tag->font_style, SyntaxFontStyle::Underline);
  EXPECT_EQ(theme->enum_->font_style, SyntaxFontStyle::Oblique);
  EXPECT_EQ(theme->type_->font_weight, dore::FontWeight{-3.5f});
  EXPECT_EQ(theme->operator_->font_style, SyntaxFontStyle::Normal);
}

TEST(SyntaxThemePack, ErrorTexts) {
  struct Case {
    std::string text;
    std::string starts_with;
  };
  // Returns the pack's text rather than a parsed theme, for cases that must fail. `members` must
  // not be empty, since a comma stands before it.
  auto theme = [](const std::string& members) {
    return pack_of(R"({"name": "T", "theme_mode": "DARK", )" + members + "}");
  };
  // A theme in array form has 62 elements: name, mode, 20 colours and 40 styles. With 59 nulls,
  // name and mode make 61, one too few; a further null on each side makes 63, one too many.
  std::string nulls;
  for (int i = 0; i < 59; ++i) nulls += ", null";
  const std::vector<Case> cases = {
      {R"({"name": "P"})", "missing field `syntax_themes` at line 1 column 13"},
      {pack_of(R"({"theme_mode": "DARK"})"), "missing field `name`"},
      {pack_of(R"({"name": "T"})"), "missing field `theme_mode`"},
      {pack_of(R"({"name": "T", "theme_mode": "dark"})"), "unknown variant `dark`, expected `LIGHT` or `DARK`"},
      {pack_of(R"({"name": "T", "theme_mode": 1})"), "invalid type: integer `1`, expected string or map"},
      {theme(R"("comment": {"font_style": "Italic"})"),
       "unknown variant `Italic`, expected one of `NORMAL`, `ITALIC`, `OBLIQUE`, `UNDERLINE`"},
      {theme(R"("comment": {"font_weight": "700"})"), "invalid type: string \"700\", expected f32"},
      {theme(R"("color": 12)"), "invalid type: integer `12`, expected a string in the format #rrggbb or #rrggbbaa"},
      {theme(R"("color": "fff")"), "invalid RGBA hex color: 'fff'. Expected #rgb, #rgba, #rrggbb, or #rrggbbaa"},
      {theme(R"("color": "#ggg")"), "invalid digit found in string"},
      {theme(R"("comment": {}, "comment": {})"), "duplicate field `comment`"},
      {theme(R"("comment": 3)"), "invalid type: integer `3`, expected struct SyntaxItemStyle"},
      {theme(R"("comment": ["#fff", null])"), "invalid length 2, expected struct SyntaxItemStyle with 3 elements"},
      {theme(R"("comment": ["#fff", null, 600, 1])"), "invalid length 4, expected 3 elements in sequence"},
      {pack_of(R"(["T", "DARK")" + nulls + "]"), "invalid length 61, expected struct SyntaxTheme with 62 elements"},
      {pack_of(R"(["T", "DARK", null)" + nulls + ", null]"), "invalid length 63, expected 62 elements in sequence"},
      {pack_of("true"), "invalid type: boolean `true`, expected struct SyntaxTheme"},
      {"[]", "invalid length 0, expected struct SyntaxThemePack with 4 elements"},
      {R"({"name": "P", "syntax_themes": []}})", "trailing characters at line 1 column 35"},
  };
  for (const Case& c : cases) {
    // Only the start is compared, so most cases need not spell out a position; the check after it
    // makes sure that some position follows.
    std::string error = error_of(c.text);
    EXPECT_TRUE(error.starts_with(c.starts_with)) << error << "\n  expected: " << c.starts_with;
    EXPECT_NE(error.find(" at line "), std::string::npos) << error;
  }
}

TEST(SyntaxThemePack, ArrayFormsAndSkippedKeys) {
  std::string nulls;
  // Here a name, a mode and one colour stand before the 59 nulls, which gives exactly the 62
  // elements a theme needs.
  for (int i = 0; i < 59; ++i) nulls += ", null";
  auto pack = parse_syntax_theme_pack(R"(["P", null, null, [["T", "LIGHT", "#abc")" + nulls + "]]]");
  ASSERT_TRUE(pack.has_value()) << pack.error().message();
  EXPECT_EQ(pack->syntax_themes[0].color, hsla("#aabbccff"));
  // "Comment" differs from "comment" in case alone and must be skipped as unknown; were it
  // matched, the 5 would be an invalid type for a style.
  auto skipped = read_theme(R"("unknown": {"deep": [1, {"x": null}]}, "Comment": 5)");
  EXPECT_TRUE(skipped.has_value()) << skipped.error().message();
}

TEST(SyntaxThemePack, DebugTextNamesEveryFieldInOrder) {
  SyntaxItemStyle style{std::nullopt, SyntaxFontStyle::Italic, dore::FontWeight{700}};
  EXPECT_EQ(xjson::debug_text(style),
            "SyntaxItemStyle { color: None, font_style: Some(Italic), font_weight: Some(FontWeight(700.0)) }");
  SyntaxTheme theme = read_theme(R"("color": "#000000ff")").value();
  std::string text = xjson::debug_text(theme);
  EXPECT_TRUE(
      text.starts_with("SyntaxTheme { name: \"T\", theme_mode: Dark, color: Some(Hsla { h: 0, s: 0, l: 0, a: 1 }), "
                       "background: None,"))
      << text;
  // The leading space pins the start of each name, so a longer name with the same ending cannot
  // match. The closing brace after `variant` shows that it is the last field.
  for (std::string_view shown : {" enum_: None,", " type_: None,", " operator: None,", " variant: None }"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << " in " << text;
}

TEST(SyntaxTheme, CopiesShareTheNameAndStayApart) {
  SyntaxTheme theme = read_theme(R"("keyword": {"color": "#ff0000ff"})").value();
  SyntaxTheme copy = theme;
  // Equal data pointers prove that the copy shares the name's bytes; equal text alone would not.
  EXPECT_EQ(copy.name.data(), theme.name.data());
  // A style is held by value, so recolouring the copy must leave the first theme red.
  copy.keyword->color = hsla("#00ff00ff");
  EXPECT_EQ(theme.keyword->color, hsla("#ff0000ff"));
}

}  // namespace
}  // namespace syntax
