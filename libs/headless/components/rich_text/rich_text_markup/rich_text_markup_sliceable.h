// The Markdown that covers a selection: the source range that `rich_text::Copy` copies for a
// rich-text range. A selection that starts at one text run's start and ends at another's end is
// widened to an enclosing span or block that opens after the run before and closes before the run
// after (a selected bold word copies with its asterisks, a selected whole heading with its "#"s);
// other selections copy the source between their converted ends. The result always lies inside
// the source, on character boundaries.
#pragma once

#include <cstddef>
#include <string_view>

#include "headless/components/rich_text/rich_text_markup/rich_text_markup.h"
#include "headless/components/rich_text/xelement/rich_text_layout.h"

namespace headless::rich_text {

// `s` at most `e`, both rich-text offsets; the result's end may lie before its start (nothing to copy).
Utf8Range utf8_range_for_rich_text_utf8_range(const RichTextLayout& layout, std::string_view source, std::size_t s,
                                              std::size_t e);

}  // namespace headless::rich_text
