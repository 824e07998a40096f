#include "headless/components/rich_text/rich_text_markup/rich_text_markup_sliceable.h"

#include <algorithm>

#include "vara/text/text.h"
#include "xlog/log/log.h"

namespace headless::rich_text {
namespace {

constexpr std::string_view kTarget =
    "headless::components::rich_text::rich_text::rich_text_markup::rich_text_markup_sliceable";

const Text* text_at(const RichTextMarkups& markups, std::size_t i) { return std::get_if<Text>(&markups[i]); }

// Where the items that may widen a selection starting or ending at run `k` begin: after the last
// `Text` before it (that run is not part of the selection), else at the list's start.
std::size_t first_candidate(const RichTextMarkups& markups, std::size_t k) {
  for (std::size_t i = k; i > 0; --i) {
    if (text_at(markups, i - 1)) return i;
  }
  return 0;
}

// An item's covering range. A paragraph's or heading's range ends one byte before its source end,
// leaving out its line feed; for the last block of a source that has none, that byte is the
// block's own last byte, which belongs to it.
std::optional<RichTextRange> covering(const RichTextMarkup& markup, std::string_view source) {
  std::optional<RichTextRange> range = covering_range(markup);
  if (!range) return range;
  if (const auto* tag = std::get_if<Tag>(&markup)) {
    bool line_block = std::holds_alternative<ParagraphTag>(tag->tag) || std::holds_alternative<HeadingTag>(tag->tag);
    std::size_t end = range->end.utf8_ix;
    if (line_block && end > range->start.utf8_ix && end < source.size() && source[end] != '\n') {
      range->end.utf8_ix = end + 1;
    }
  }
  return range;
}

}  // namespace

Utf8Range utf8_range_for_rich_text_utf8_range(const RichTextLayout& layout, std::string_view source, std::size_t s,
                                              std::size_t e) {
  const RichTextMarkups& markups = layout.rich_text_markups();
  std::optional<std::size_t> start_ix;
  std::optional<std::size_t> end_ix;
  for (std::size_t i = 0; i < markups.size() && (!start_ix || !end_ix); ++i) {
    const Text* text = text_at(markups, i);
    if (!text) continue;
    if (!start_ix && text->rich_text_range.start.rich_text_utf8_ix == s) start_ix = i;
    if (!end_ix && text->rich_text_range.end.rich_text_utf8_ix == e) end_ix = i;
  }
  XLOG_DEBUG(kTarget, "start_text_markup_ix={}, end_text_markup_ix={}", start_ix.value_or(markups.size()),
             end_ix.value_or(markups.size()));

  auto clamp = [&](Utf8Range range) {
    range.start = vara::floor_char_boundary(source, std::min(range.start, source.size()));
    range.end = vara::floor_char_boundary(source, std::min(range.end, source.size()));
    XLOG_DEBUG(kTarget, "returning, utf8_range={}", range);
    return range;
  };
  auto fallback = [&] {
    XLOG_DEBUG(kTarget, "not boundary-aligned");
    return clamp({unclamped_utf8_ix_from_rich_text_utf8_ix(layout, s), unclamped_utf8_ix_from_rich_text_utf8_ix(layout, e)});
  };

  if (start_ix && end_ix) {
    const RichTextRange& j = text_at(markups, *start_ix)->rich_text_range;
    const RichTextRange& l = text_at(markups, *end_ix)->rich_text_range;
    std::size_t next = *end_ix + 1;
    while (next < markups.size() && !text_at(markups, next)) ++next;
    std::size_t next_text = next < markups.size() ? text_at(markups, next)->rich_text_range.start.utf8_ix : source.size();
    std::size_t end_text = l.end.utf8_ix;
    for (std::size_t k = first_candidate(markups, *start_ix); k < *end_ix; ++k) {
      std::optional<RichTextRange> cover = covering(markups[k], source);
      if (!cover) continue;
      if (j.start.utf8_ix <= cover->end.utf8_ix && cover->end.utf8_ix <= next_text) {
        return clamp({std::min(j.start.utf8_ix, cover->start.utf8_ix), std::max(end_text, cover->end.utf8_ix)});
      }
    }
    // Both ends lie on run boundaries: the source of the selected runs. (Converting the end offset
    // instead would pick the next run's start when the next run follows without a separator.)
    XLOG_DEBUG(kTarget, "no covering markup");
    return clamp({j.start.utf8_ix, end_text});
  }
  if (start_ix) {
    std::size_t from = text_at(markups, *start_ix)->rich_text_range.end.utf8_ix;
    std::size_t to = unclamped_utf8_ix_from_rich_text_utf8_ix(layout, e);
    for (std::size_t k = first_candidate(markups, *start_ix); k < *start_ix; ++k) {
      std::optional<RichTextRange> cover = covering(markups[k], source);
      if (cover && from <= cover->end.utf8_ix && cover->end.utf8_ix <= to) {
        return clamp({std::min(from, cover->start.utf8_ix), to});
      }
    }
    return fallback();
  }
  if (end_ix) {
    std::size_t from = unclamped_utf8_ix_from_rich_text_utf8_ix(layout, s);
    const RichTextRange& l = text_at(markups, *end_ix)->rich_text_range;
    if (l.start.utf8_ix < from) return clamp({from, l.end.utf8_ix});
    for (std::size_t k = first_candidate(markups, *end_ix); k < *end_ix; ++k) {
      std::optional<RichTextRange> cover = covering(markups[k], source);
      if (cover && from <= cover->start.utf8_ix && cover->start.utf8_ix <= l.end.utf8_ix) {
        return clamp({from, std::max(l.end.utf8_ix, cover->end.utf8_ix)});
      }
    }
    return fallback();
  }
  return fallback();
}

}  // namespace headless::rich_text
