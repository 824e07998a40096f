// The HTML that a Markdown message carries (whole block lines and inline fragments) turned into
// rich-text markup: div, img, video, audio and embed elements become tags, styled by their utility
// classes (xhelper/xstyle_from_class.h); other elements give no tag, but their text is kept. Each
// fragment is parsed on its own, so an element opened on one line of an HTML block closes at the
// end of that line.
//
// Text is read as a browser lays it out: runs of white space are one space, and a block element
// (a div, a paragraph, a heading, a list item, a break, media...) ends the line. Each line is a
// paragraph of its own decoded bytes, followed by a separator; the text of scripts, style sheets
// and titles is not shown.
//
// Tags made from one fragment stand at (fragment start, L) and their ends at (fragment end, L); a
// line's paragraph and text span (fragment start, L)..(fragment end, L + its length). A text that
// is exactly one line feed, outside a line, moves L by one.
#pragma once

#include <cstddef>
#include <string_view>

#include "headless/components/rich_text/rich_text_markup/rich_text_markup.h"

namespace headless::rich_text {

// A fragment longer than kMaxHtmlFragmentBytes, or whose elements nest deeper than
// kMaxRichTextDepth, is not parsed (the parser's time grows with the square of the nesting) and
// shows as text: one run of its own bytes at (s, L)..(e, L + its length).
inline constexpr std::size_t kMaxHtmlFragmentBytes = 64 * 1024;

// `html` is the fragment's text, found at source bytes s..e; `rich_text_len` is the converter's
// current rich-text length, advanced in place. `room` is how many blocks deep the fragment's tags
// may nest where it stands: divs deeper than that give no tags of their own, media there none, and
// text there is a run without a paragraph.
RichTextMarkups compute_html(std::string_view html, std::size_t s, std::size_t e, std::size_t& rich_text_len,
                             std::size_t room = kMaxRichTextDepth);

// The same, always through the HTML parser: compute_html reads a fragment that is one tag alone
// without it (xhtml/lone_tag.h), and must give what this gives.
RichTextMarkups compute_html_parsed(std::string_view html, std::size_t s, std::size_t e, std::size_t& rich_text_len,
                                    std::size_t room = kMaxRichTextDepth);

}  // namespace headless::rich_text
