// The HTML that a Markdown message carries (whole block lines and inline fragments) turned into
// rich-text markup: div, img, video, audio and embed elements become tags, styled by their utility
// classes (xhelper/xstyle_from_class.h); everything else is dropped. Each fragment is parsed on its
// own, so an element opened on one line of an HTML block closes at the end of that line.
//
// Tags made from one fragment stand at (fragment start, L) and their ends at (fragment end, L). A
// text that is exactly one line feed moves L by one; any other text becomes an empty paragraph at
// (0, 0) (it is not shown).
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
// may nest where it stands: divs deeper than that give no tags of their own, and media there none.
RichTextMarkups compute_html(std::string_view html, std::size_t s, std::size_t e, std::size_t& rich_text_len,
                             std::size_t room = kMaxRichTextDepth);

}  // namespace headless::rich_text
