// Stepping over extended grapheme clusters (Unicode Standard Annex #29, through ICU): what a
// caret moves over and a backspace removes, so that a letter with its combining marks or an emoji
// joined from several code points goes as one.
//
// Offsets are byte offsets into UTF-8 text. An offset inside a cluster moves to that cluster's end
// (next) or start (previous); nothing fails on an offset past the end.
#pragma once

#include <cstddef>
#include <string_view>

namespace vara {

// The smallest cluster boundary after `offset`; the text's length when there is none.
std::size_t next_grapheme_boundary(std::string_view text, std::size_t offset);
// The largest cluster boundary before `offset`; 0 when there is none.
std::size_t prev_grapheme_boundary(std::string_view text, std::size_t offset);

}  // namespace vara
