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

// `html` is the fragment's text, found at source bytes s..e; `rich_text_len` is the converter's
// current rich-text length, advanced in place.
RichTextMarkups compute_html(std::string_view html, std::size_t s, std::size_t e, std::size_t& rich_text_len);

}  // namespace headless::rich_text
