// Syntax themes: how highlighted code looks. A theme has a name, the mode it was designed for,
// twenty optional colours (the code text colour and the code block's fill among them) and one
// optional style for each of forty highlight capture names. Themes come in packs, one JSON
// document each, read by the strict theme-file rules (keys matched exactly, unknown keys skipped,
// a repeated key an error, a record also accepted as an array of its fields in declared order,
// upper-case enumeration names, colours as colour texts).
//
//   auto pack = TRY(parse_syntax_theme_pack(text));
//
// Themes are flat values: a copy shares the name's text and allocates nothing. An unset style lets
// the highlighter fall back to the shorter capture name; a present but empty style does not.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "color/json/color_json.h"
#include "dore/color/color.h"
#include "dore/shared_string/shared_string.h"
#include "dore/text_style/font_attributes.h"
#include "syntax/syntax_theme/syntax_theme_fields.h"
#include "theme/theme/theme_enums.h"
#include "vara/error/error.h"
#include "xjson/describe/enumeration.h"
#include "xjson/describe/record.h"

namespace syntax {

using theme::ThemeMode;

// Slant of a run, or an underline (of thickness 1, not wavy, in the text's colour).
enum class SyntaxFontStyle : std::uint8_t { Normal = 0, Italic = 1, Oblique = 2, Underline = 3 };

// The style of one capture; an unset field keeps that attribute of the surrounding text.
struct SyntaxItemStyle {
  std::optional<dore::Hsla> color;
  std::optional<SyntaxFontStyle> font_style;
  std::optional<dore::FontWeight> font_weight;  // handed unchanged to the text system
  friend bool operator==(const SyntaxItemStyle&, const SyntaxItemStyle&) = default;
};

struct SyntaxTheme {
  dore::SharedString name;  // looked up by exact equality; need not be unique
  ThemeMode theme_mode = ThemeMode::Light;
#define SYNTAX_THEME_COLOR_MEMBER(member) std::optional<dore::Hsla> member;
  SYNTAX_THEME_COLORS(SYNTAX_THEME_COLOR_MEMBER)
#undef SYNTAX_THEME_COLOR_MEMBER
#define SYNTAX_THEME_STYLE_MEMBER(member) std::optional<SyntaxItemStyle> member;
  SYNTAX_THEME_STYLES(SYNTAX_THEME_STYLE_MEMBER)
#undef SYNTAX_THEME_STYLE_MEMBER
};

struct SyntaxThemePack {
  std::string name;
  std::optional<std::string> author;
  std::optional<std::string> url;
  std::vector<SyntaxTheme> syntax_themes;  // in the order in which they are listed
};

// Pure; an error names what went wrong and ends with the line and column where reading stopped.
vara::Result<SyntaxThemePack> parse_syntax_theme_pack(std::string_view text);

namespace detail {
// Diagnostic texts show `enum_` and `type_` as they stand and `operator_` as "operator".
constexpr std::string_view shown_name(std::string_view member) {
  return member == "operator_" ? std::string_view("operator") : member;
}
}  // namespace detail

}  // namespace syntax

template <>
struct xjson::Describe<syntax::SyntaxFontStyle> {
  static auto description() {
    using S = syntax::SyntaxFontStyle;
    return xjson::enumeration<S>(
               "SyntaxFontStyle",
               {{S::Normal, "NORMAL"}, {S::Italic, "ITALIC"}, {S::Oblique, "OBLIQUE"}, {S::Underline, "UNDERLINE"}})
        .shown_as({{S::Normal, "Normal"}, {S::Italic, "Italic"}, {S::Oblique, "Oblique"}, {S::Underline, "Underline"}});
  }
};

// A weight is any JSON number, converted to the nearest 32-bit float.
template <>
struct xjson::Codec<dore::FontWeight> {
  static bool decode(Value v, dore::FontWeight& out, DecodeContext& cx) {
    return Codec<float>::decode(v, out.value, cx);
  }
  static void write(const dore::FontWeight& value, Writer& out) { Codec<float>::write(value.value, out); }
  static void debug(const dore::FontWeight& value, std::string& out) {
    out += "FontWeight(";
    Codec<float>::debug(value.value, out);
    out += ")";
  }
};

template <>
struct xjson::Describe<syntax::SyntaxItemStyle> {
  static auto description() {
    using S = syntax::SyntaxItemStyle;
    return xjson::record<S>("SyntaxItemStyle", xjson::field("color", &S::color),
                            xjson::field("font_style", &S::font_style), xjson::field("font_weight", &S::font_weight));
  }
};

template <>
struct xjson::Describe<syntax::SyntaxTheme> {
  static auto description() {
    using T = syntax::SyntaxTheme;
    using syntax::detail::shown_name;
#define SYNTAX_THEME_FIELD(member) , xjson::member_field(#member, &T::member).shown_as(shown_name(#member))
    return xjson::record<T>("SyntaxTheme", xjson::field("name", &T::name),
                            xjson::field("theme_mode", &T::theme_mode) SYNTAX_THEME_COLORS(SYNTAX_THEME_FIELD)
                                SYNTAX_THEME_STYLES(SYNTAX_THEME_FIELD));
#undef SYNTAX_THEME_FIELD
  }
};

template <>
struct xjson::Describe<syntax::SyntaxThemePack> {
  static auto description() {
    using P = syntax::SyntaxThemePack;
    return xjson::record<P>("SyntaxThemePack", xjson::field("name", &P::name), xjson::field("author", &P::author),
                            xjson::field("url", &P::url), xjson::field("syntax_themes", &P::syntax_themes));
  }
};
