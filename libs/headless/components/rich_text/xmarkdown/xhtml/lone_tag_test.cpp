/*
 * Holds the shortcut for lone tags to the results of the HTML parser. Each fragment goes through
 * compute_html, which may take the shortcut, and through compute_html_parsed, and the markups and
 * final lengths must be equal. Whether read_lone_tag accepts the fragment is checked separately,
 * so a fragment that quietly moves from one path to the other is noticed too.
 */
#include "headless/components/rich_text/xmarkdown/xhtml/lone_tag.h"

#include <gtest/gtest.h>

#include <string>

#include "headless/components/rich_text/xmarkdown/xhtml/compute_html.h"

namespace headless::rich_text {
namespace {

// Each fragment converts as the parser's tree gives it, whether or not it reads as a lone tag;
// `lone` says which of them skip the parser.
TEST(LoneTag, ConvertsAsTheParsedFragmentDoes) {
  struct Case {
    const char* html;
    bool lone;
  };
  // Some accepted rows look doubtful but are exact: a ">" inside quotes does not close the tag,
  // and an unquoted "a/" keeps its slash. A div without a source of text or an image without src
  // is accepted too, since the reader judges only how the tag is written.
  const Case cases[] = {
      {"<div class=\"flex gap-2\">\n", true},
      {"<div>\n", true},
      {"<div>", true},
      {"<div class='rounded-lg p-4' id=x>\n", true},
      {"<div\tclass=\"a\" class=\"gap-2\">\n", true},
      {"<img src=\"a0.png\" width=\"50%\">\n", true},
      {"<img src=a.png width=50% class=rounded-lg>", true},
      {"<img src=\"a.png\" alt=\"a cat\" title=\"t\" height=\"40px\" class=\"object-cover w-[10px]\"/>\n", true},
      {"<img src=a/>\n", true},
      {"<img alt=\"no source\">\n", true},
      {"<img src=\"a>b.png\">\n", true},
      {"</div>\n", true},
      {"</p>\n", true},
      {"</span>", true},
      {"</table>\n", true},
      // Left to the parser.
      {"</br>\n", false},
      {"</body>\n", false},
      {"</html>\n", false},
      {"<div/>\n", false},
      {"<DIV class=\"flex\">\n", false},
      {"<div class=\"a&amp;b\">\n", false},
      {"<div hidden>\n", false},
      {"<div class = \"flex\">\n", false},
      {"<div class=\"flex\">text</div>\n", false},
      {"<div class=\"flex\">\n\n", false},
      {"<div class=\"caf\xC3\xA9\">\n", false},
      {"<img src=\"a.png\"\n", false},
      {"<img src=\"a.png\">x\n", false},
      {"<span>\n", false},
      {" <div>\n", false},
      {"</div >\n", false},
  };
  for (const Case& c : cases) {
    std::string html = c.html;
    EXPECT_EQ(read_lone_tag(html).has_value(), c.lone) << html;
    // No room, room for one level and the full depth are tried, because a div's tags depend on the
    // room left.
    for (std::size_t room : {std::size_t{0}, std::size_t{1}, kMaxRichTextDepth}) {
      // Both lengths must start equal, as each call advances its own.
      std::size_t fast_len = 9;
      std::size_t parsed_len = 9;
      RichTextMarkups fast = compute_html(html, 20, 20 + html.size(), fast_len, room);
      RichTextMarkups parsed = compute_html_parsed(html, 20, 20 + html.size(), parsed_len, room);
      // The printed forms make a mismatch readable, and the comparison of the values themselves
      // follows.
      EXPECT_EQ(debug_markups(fast), debug_markups(parsed)) << html << " room " << room;
      EXPECT_EQ(fast, parsed) << html << " room " << room;
      EXPECT_EQ(fast_len, parsed_len) << html << " room " << room;
    }
  }
}

TEST(LoneTag, ReadsTheFirstOfDuplicateAttributes) {
  // Both src attributes are stored; attribute() searches from the front and so returns "a.png".
  std::optional<LoneTag> tag = read_lone_tag("<img src=\"a.png\" src=\"b.png\" class=x>\n");
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->kind, LoneTag::Kind::Image);
  EXPECT_EQ(tag->attribute("src"), std::optional<std::string_view>("a.png"));
  EXPECT_EQ(tag->attribute("class"), std::optional<std::string_view>("x"));
  EXPECT_EQ(tag->attribute("alt"), std::nullopt);
  EXPECT_TRUE(tag->line_feed);
}

}  // namespace
}  // namespace headless::rich_text
