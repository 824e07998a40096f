/*
 * Scans the fragment once from left to right with a single index that the small readers move
 * forward, and gives up at the first byte it does not accept. read_lone_tag picks the kind from
 * the name, lets read_attributes fill the fixed array for start tags, and then checks that at most
 * one line feed is left. Names and values are views into the given text, which must outlive the
 * LoneTag.
 */
#include "headless/components/rich_text/xmarkdown/xhtml/lone_tag.h"

namespace headless::rich_text {
namespace {

// Bytes above 0x7F fall outside these ranges whether char is signed or not, and no locale plays a
// part.
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Printable ASCII but "&", which would start a character reference.
bool is_plain_value_char(char c) { return c >= 0x20 && c <= 0x7E && c != '&'; }
// "/" is allowed, so in "<img src=a/>" the value is "a/" and the ">" closes the tag. Where a value
// stops at another excluded character, read_attributes refuses the tag, since no blank precedes
// what follows.
bool is_unquoted_value_char(char c) {
  return c > 0x20 && c <= 0x7E && c != '&' && c != '"' && c != '\'' && c != '<' && c != '=' && c != '`' && c != '>';
}

// A lowercase name from `p` on ("-" allowed after its first letter where `dashes`).
std::string_view read_name(std::string_view html, std::size_t& p, bool dashes) {
  // On failure `p` stays where it was and the name is empty, which callers take as a refusal.
  std::size_t start = p;
  if (p >= html.size() || !is_lower(html[p])) return {};
  while (p < html.size() && (is_lower(html[p]) || is_digit(html[p]) || (dashes && html[p] == '-'))) ++p;
  return html.substr(start, p - start);
}

std::optional<std::string_view> read_value(std::string_view html, std::size_t& p) {
  if (p >= html.size()) return std::nullopt;
  char quote = html[p];
  if (quote == '"' || quote == '\'') {
    std::size_t start = ++p;
    while (p < html.size() && html[p] != quote) {
      if (!is_plain_value_char(html[p])) return std::nullopt;
      ++p;
    }
    if (p >= html.size()) return std::nullopt;
    // The length is taken up to the closing quote, and `p` then steps past it. An empty quoted
    // value is a valid empty view, unlike an empty unquoted one below.
    return html.substr(start, p++ - start);
  }
  std::size_t start = p;
  while (p < html.size() && is_unquoted_value_char(html[p])) ++p;
  if (p == start) return std::nullopt;
  return html.substr(start, p - start);
}

// The attributes and the closing ">" (or "/>" for an image) of a start tag from `p` on.
bool read_attributes(std::string_view html, std::size_t& p, LoneTag& tag) {
  for (;;) {
    // Remembers where the blanks began, to tell below whether there were any. Without one,
    // a="1"b="2" is refused, and so is "<div-x>", whose name is read as "div".
    std::size_t blanks = p;
    while (p < html.size() && is_blank(html[p])) ++p;
    if (p >= html.size()) return false;
    if (html[p] == '>') {
      ++p;
      return true;
    }
    // A void image may close itself; a div's "/" the parser ignores, which is left to it.
    if (html[p] == '/') {
      if (tag.kind != LoneTag::Kind::Image || p + 1 >= html.size() || html[p + 1] != '>') return false;
      p += 2;
      return true;
    }
    // A tag with more attributes than the array holds is refused as a whole, so none is silently
    // lost and the array is not overrun.
    if (p == blanks || tag.attribute_count == kMaxLoneTagAttributes) return false;
    std::string_view name = read_name(html, p, true);
    if (name.empty() || p >= html.size() || html[p] != '=') return false;
    ++p;
    std::optional<std::string_view> value = read_value(html, p);
    if (!value) return false;
    tag.attributes[tag.attribute_count++] = {name, *value};
  }
}

}  // namespace

std::optional<std::string_view> LoneTag::attribute(std::string_view name) const {
  for (std::size_t i = 0; i < attribute_count; ++i) {
    if (attributes[i].name == name) return attributes[i].value;
  }
  return std::nullopt;
}

std::optional<LoneTag> read_lone_tag(std::string_view html) {
  // Three bytes make html[1] readable below without a further check.
  if (html.size() < 3 || html[0] != '<') return std::nullopt;
  LoneTag tag;
  std::size_t p = 1;
  if (html[p] == '/') {
    ++p;
    std::string_view name = read_name(html, p, false);
    if (name.empty() || name == "html" || name == "head" || name == "body" || name == "br") return std::nullopt;
    if (p >= html.size() || html[p] != '>') return std::nullopt;
    ++p;
    tag.kind = LoneTag::Kind::End;
  } else {
    std::string_view name = read_name(html, p, false);
    if (name == "div") {
      tag.kind = LoneTag::Kind::Div;
    } else if (name == "img") {
      tag.kind = LoneTag::Kind::Image;
    } else {
      return std::nullopt;
    }
    if (!read_attributes(html, p, tag)) return std::nullopt;
  }
  // `p` is at most html.size() here, so substr cannot throw. "<div>\n\n" leaves two line feeds and
  // is refused.
  std::string_view rest = html.substr(p);
  if (!rest.empty() && rest != "\n") return std::nullopt;
  tag.line_feed = !rest.empty();
  return tag;
}

}  // namespace headless::rich_text
