// Reading an HTML fragment that is one tag alone on its line, the commonest fragment of a message's
// HTML blocks ("<div class=...>", "<img src=...>", "</div>"), without the HTML parser. For such a
// fragment the parser always builds the same tree: an end tag with nothing open is dropped (and
// the line feed after it with it), a div holds its line feed as its only text, and an image stands
// before the line feed. compute_html (compute_html.h) turns that into markup directly.
//
// The reader takes only what it can read exactly as the parser would: lowercase names, attributes
// written name="value", name='value' or name=value in printable ASCII without character
// references, at most kMaxLoneTagAttributes of them. Anything else is no lone tag and goes to the
// parser.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace headless::rich_text {

inline constexpr std::size_t kMaxLoneTagAttributes = 8;

struct LoneTagAttribute {
  std::string_view name;
  std::string_view value;
};

struct LoneTag {
  enum class Kind : std::uint8_t { Div, Image, End };
  Kind kind = Kind::End;
  std::array<LoneTagAttribute, kMaxLoneTagAttributes> attributes{};
  std::size_t attribute_count = 0;
  bool line_feed = false;  // the fragment ends with one

  // The value of the first attribute named `name`, as the parser keeps the first of duplicates.
  std::optional<std::string_view> attribute(std::string_view name) const;
};

// The fragment as a lone tag: a div or image start tag, or an end tag of any element but html,
// head, body and br (which the parser does not drop), followed by nothing or one line feed.
std::optional<LoneTag> read_lone_tag(std::string_view html);

}  // namespace headless::rich_text
