// What double and triple clicks select. A word reaches from the space or line feed before the
// clicked offset to the next one, a line from line feed to line feed; both are found in the
// Markdown source, so that syntax next to a word belongs to it, and snapped to the text runs (a
// bold word between spaces selects just the visible word). A source line is a line of the
// Markdown: a paragraph written on several lines is selected one line at a time. A triple click
// in a table cell selects the cell.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "headless/components/rich_text/xelement/rich_text_layout.h"

namespace headless::rich_text {

struct RichTextSelectionRange {
  std::size_t start = 0;
  std::size_t end = 0;
  friend bool operator==(const RichTextSelectionRange&, const RichTextSelectionRange&) = default;
};

RichTextSelectionRange word_rich_text_utf8_range(const RichTextLayout& layout, std::string_view source,
                                                 std::size_t rich_text_utf8_ix);
RichTextSelectionRange line_rich_text_utf8_range(const RichTextLayout& layout, std::string_view source,
                                                 std::size_t rich_text_utf8_ix);
// The cell whose range holds the offset (its end belongs to the next cell); none outside tables.
std::optional<RichTextSelectionRange> table_cell_range_from_rich_text_utf8_ix(const RichTextLayout& layout,
                                                                              std::size_t rich_text_utf8_ix);

}  // namespace headless::rich_text
