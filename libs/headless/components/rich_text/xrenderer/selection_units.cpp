/*
 * Turns a clicked offset into the range a multiple click selects. Words and lines take a detour
 * through the Markdown source: the offset is mapped to the source, the delimiters around it are
 * found there, and both ends are mapped back to the rich text. Table cells need no source, since
 * their markup already carries rich-text ranges.
 */
#include "headless/components/rich_text/xrenderer/selection_units.h"

#include <algorithm>

#include "xlog/log/log.h"

namespace headless::rich_text {
namespace {

constexpr std::string_view kTarget = "headless::components::rich_text::rich_text::xelement::rich_text_layout";

// Between the delimiter before `r`'s source offset and the next one.
RichTextSelectionRange delimited_range(const RichTextLayout& layout, std::string_view source, std::size_t r,
                                       std::string_view delimiters) {
  std::size_t u = std::min(utf8_ix_from_rich_text_utf8_ix(layout, r, false), source.size());
  std::span<const RichTextRange> runs = layout.text_rich_text_ranges();
  // This search stops before u. With u = 4 in "a **b** c" and the word delimiters, before is 1 and
  // after is 7, so the source range 2..7 is mapped back.
  std::size_t before = source.substr(0, u).find_last_of(delimiters);
  std::size_t start = before == std::string_view::npos ? 0 : rich_text_utf8_ix_from_utf8_ix(runs, before + 1, false);
  // This search includes u itself, so an offset on a delimiter selects what precedes it: u = 2 in
  // "ab cd" gives the source range 0..2.
  std::size_t after = source.find_first_of(delimiters, u);
  std::size_t end = rich_text_utf8_ix_from_utf8_ix(runs, after == std::string_view::npos ? source.size() : after, true);
  XLOG_DEBUG(kTarget, "rich_text_utf8_ix={}, utf8_ix={}, previous_utf8_ix={}, next_utf8_ix={}, range={}..{}", r, u,
             before, after, start, end);
  // The two ends are mapped separately and with different flags; should the end land before the
  // start, the result is an empty range, never a reversed one.
  return {start, std::max(start, end)};
}

}  // namespace

RichTextSelectionRange word_rich_text_utf8_range(const RichTextLayout& layout, std::string_view source, std::size_t r) {
  return delimited_range(layout, source, r, " \n");
}

RichTextSelectionRange line_rich_text_utf8_range(const RichTextLayout& layout, std::string_view source, std::size_t r) {
  return delimited_range(layout, source, r, "\n");
}

std::optional<RichTextSelectionRange> table_cell_range_from_rich_text_utf8_ix(const RichTextLayout& layout,
                                                                              std::size_t r) {
  XLOG_DEBUG(kTarget, "table_cell_range_from_rich_text_utf8_ix, rich_text_utf8_ix={}, rich_text_markups.len={}", r,
             layout.rich_text_markups().size());
  for (const RichTextMarkup& markup : layout.rich_text_markups()) {
    const auto* tag = std::get_if<Tag>(&markup);
    const auto* cell = tag ? std::get_if<TableCellTag>(&tag->tag) : nullptr;
    if (!cell) continue;
    const RichTextRange& range = cell->rich_text_range;
    // A cell with an empty range matches no offset, and the first cell that matches wins.
    if (range.start.rich_text_utf8_ix <= r && r < range.end.rich_text_utf8_ix) {
      XLOG_DEBUG(kTarget, "table_cell_utf8_range={}, row_ix={}, column_ix={}", range, cell->row_ix, cell->column_ix);
      return RichTextSelectionRange{range.start.rich_text_utf8_ix, range.end.rich_text_utf8_ix};
    }
  }
  return std::nullopt;
}

}  // namespace headless::rich_text
