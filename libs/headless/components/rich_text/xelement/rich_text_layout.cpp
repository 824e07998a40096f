/*
 * Converts between three ways of naming a place in a rich text: an offset in the markdown source,
 * an offset in the shown (rich) text, and a point in the window. Source and rich offsets are
 * matched through a sorted list of text runs, while rich offsets and points are matched through
 * the laid-out spans. A link lookup chains both, from point to rich offset to source offset. The
 * selection highlight is worked out from the same spans, by offsets and by caret positions.
 */
#include "headless/components/rich_text/xelement/rich_text_layout.h"

#include <algorithm>

#include "xlog/log/log.h"

namespace headless::rich_text {
namespace {

constexpr std::string_view kTarget = "headless::components::rich_text::rich_text::xelement::rich_text_layout";
constexpr std::string_view kSpanTarget =
    "headless::components::rich_text::rich_text::xelement::rich_text_span_layout";

// A run of equal lengths maps byte for byte. In any other run only the two ends correspond, so
// offsets inside it fall back to its start.
bool is_equal_length(const RichTextRange& run) { return run.utf8_len() == run.rich_len(); }

// The source offset `d` rich bytes into a run (d at most its rich length).
std::size_t utf8_within(const RichTextRange& run, std::size_t d) {
  // Tested first so that the end of an unequal run can be reached. With source 4 to 9 and rich 4
  // to 6, d 1 gives 4 and d 2 gives 9.
  if (d >= run.rich_len()) return run.end.utf8_ix;
  if (is_equal_length(run)) return run.start.utf8_ix + d;
  return run.start.utf8_ix;
}

// The rich offset `d` source bytes into a run, carried past its end.
std::size_t rich_from(const RichTextRange& run, std::size_t d) {
  // The sum is not clamped: a result beyond the run's rich end tells the caller that the source
  // offset lies after the run.
  if (is_equal_length(run)) return run.start.rich_text_utf8_ix + d;
  if (d >= run.utf8_len()) return run.end.rich_text_utf8_ix + (d - run.utf8_len());
  return run.start.rich_text_utf8_ix;
}

// The last run whose start (by `key`) is at most `value`, else the first.
template <typename Key>
std::size_t last_starting_at_or_before(std::span<const RichTextRange> ranges, std::size_t value, Key key) {
  // Needs ranges sorted by key. With starts 0, 5 and 9 and value 7, the first start above 7 is at
  // index 2, so the result is 1. An empty list also gives 0, so callers check for that before
  // indexing.
  auto it = std::upper_bound(ranges.begin(), ranges.end(), value,
                             [&](std::size_t v, const RichTextRange& range) { return v < key(range); });
  return it == ranges.begin() ? 0 : static_cast<std::size_t>(it - ranges.begin()) - 1;
}

std::size_t rich_start(const RichTextRange& range) { return range.start.rich_text_utf8_ix; }

// All four edges count as inside.
bool contains_inclusive(const dore::Bounds<Pixels>& b, Point p) {
  return b.origin.x <= p.x && p.x <= b.origin.x + b.size.width && b.origin.y <= p.y && p.y <= b.origin.y + b.size.height;
}

}  // namespace

// ---- RichTextLayout ----

std::shared_ptr<const RichTextLayout::Runs> RichTextLayout::text_runs(const RichTextMarkups& markups) {
  // Fills two lists in markup order: ranges serves the offset conversions, and shown pairs each
  // stretch of rich text with its string.
  auto runs = std::make_shared<Runs>();
  for (const RichTextMarkup& markup : markups) {
    if (const auto* text = std::get_if<Text>(&markup)) {
      // An empty text covers nothing.
      if (text->rich_text_range.rich_len() == 0 && text->rich_text_range.utf8_len() == 0) continue;
      runs->ranges.push_back(text->rich_text_range);
      runs->shown.push_back({text->rich_text_range, text->text});
      continue;
    }
    const auto* tag = std::get_if<Tag>(&markup);
    const auto* code = tag ? item_if<CodeBlockTag>(tag->tag) : nullptr;
    if (!code) continue;
    // A code block may map to the source in several runs, yet it is shown as one string, so it
    // adds many entries to ranges and at most one to shown.
    runs->ranges.insert(runs->ranges.end(), code->source_runs.begin(), code->source_runs.end());
    if (code->text_rich_text_range.rich_len() > 0) runs->shown.push_back({code->text_rich_text_range, code->code});
  }
  return runs;
}

// Every part is held by shared pointer, so the copies of a layout kept by the mouse listeners
// share one set of runs, spans and links.
RichTextLayout::RichTextLayout(std::shared_ptr<const RichTextMarkups> markups, std::shared_ptr<const Runs> runs,
                               std::shared_ptr<const std::vector<RichTextSpanLayout>> span_layouts,
                               std::shared_ptr<const std::vector<SpanLink>> span_links)
    : markups_(std::move(markups)),
      runs_(std::move(runs)),
      span_layouts_(std::move(span_layouts)),
      span_links_(std::move(span_links)) {}

// ---- Offset conversions ----

std::size_t utf8_ix_from_rich_text_utf8_ix(const RichTextLayout& layout, std::size_t r, bool is_end) {
  std::span<const RichTextRange> ranges = layout.text_rich_text_ranges();
  XLOG_DEBUG(kTarget, "rich_text_utf8_ix={}, rich_text_markups.len={}, text_text_rich_ranges.len={}", r,
             layout.rich_text_markups().size(), ranges.size());
  if (ranges.empty()) return 0;
  // Where two runs meet, the later one is chosen. An offset before the first run also lands on the
  // first run, with d 0, and so gives its source start.
  std::size_t i = last_starting_at_or_before(ranges, r, rich_start);
  const RichTextRange& run = ranges[i];
  std::size_t d = r > run.start.rich_text_utf8_ix ? r - run.start.rich_text_utf8_ix : 0;
  if (d <= run.rich_len()) {
    std::size_t u = utf8_within(run, d);
    XLOG_DEBUG(kTarget, "rich_text_range={}, returning utf8_ix={}", run, u);
    return u;
  }
  // The offset lies in a gap between runs. With runs of rich 0 to 5 at source 0 to 5 and rich 7 to
  // 11 at source 9 to 13, r 6 gives 5 when is_end is set and 9 when it is not. After the last run
  // both give its end.
  std::size_t result = run.end.utf8_ix;
  if (!is_end && i + 1 < ranges.size()) result = ranges[i + 1].start.utf8_ix;
  XLOG_DEBUG(kTarget, "rich_text_range={}, returning result={}", run, result);
  return result;
}

// Differs from the conversion above only past a run's end, where the excess is added to the source
// end instead of snapping to a run: in the same example r 6 gives 6. The result can therefore lie
// outside every run.
std::size_t unclamped_utf8_ix_from_rich_text_utf8_ix(const RichTextLayout& layout, std::size_t r) {
  std::span<const RichTextRange> ranges = layout.text_rich_text_ranges();
  if (ranges.empty()) return 0;
  const RichTextRange& run = ranges[last_starting_at_or_before(ranges, r, rich_start)];
  std::size_t d = r > run.start.rich_text_utf8_ix ? r - run.start.rich_text_utf8_ix : 0;
  std::size_t u = d >= run.rich_len() ? run.end.utf8_ix + (d - run.rich_len()) : utf8_within(run, d);
  XLOG_DEBUG(kTarget, "rich_text_utf8_ix={}, rich_text_range={}, returning, utf8_ix={}", r, run, u);
  return u;
}

// The reverse lookup, which needs the runs sorted by source start as well.
std::size_t rich_text_utf8_ix_from_utf8_ix(std::span<const RichTextRange> ranges, std::size_t u, bool is_end) {
  XLOG_DEBUG(kTarget, "utf8_ix={}", u);
  if (ranges.empty()) return 0;
  std::size_t i = last_starting_at_or_before(ranges, u, [](const RichTextRange& range) { return range.start.utf8_ix; });
  const RichTextRange& run = ranges[i];
  XLOG_DEBUG(kTarget, "rich_text_range={}", run);
  std::size_t r = rich_from(run, u > run.start.utf8_ix ? u - run.start.utf8_ix : 0);
  // A value beyond the run's rich end means that u is in source text between runs. With the runs
  // of the example above, u 7 gives 5 for an end and 7, the next run's start, otherwise.
  if (is_end || r <= run.end.rich_text_utf8_ix) return std::min(r, run.end.rich_text_utf8_ix);
  if (i + 1 < ranges.size()) return ranges[i + 1].start.rich_text_utf8_ix;
  return run.end.rich_text_utf8_ix;
}

// ---- Spans ----

std::size_t RichTextSpanLayout::utf8_ix_for_position(Point point) const {
  // Stays 0 for a point above the span, which so maps to the span's start.
  std::size_t local = 0;
  {
    dore::SharedSpanLayout::Borrow layout = span_layout->borrow();
    dore::Bounds<Pixels> bounds = layout->bounds();
    if (point.y < bounds.origin.y) {
      XLOG_DEBUG(kSpanTarget, "position.y < bounds.top, returning None");
    } else {
      Pixels top = bounds.origin.y;
      std::size_t offset = 0;
      bool found = false;
      for (const dore::LineBox& box : layout->line_boxes()) {
        Pixels bottom = top + box.height();
        // A point on the edge shared by two lines belongs to the upper one.
        if (point.y <= bottom) {
          std::optional<dore::LineBoxHit> hit = dore::hit_line_box_state(
              *box.state, {point.x - bounds.origin.x, point.y - top}, bounds.size.width, layout->text_align());
          local = offset + (hit ? hit->utf8_ix : 0);
          found = true;
          break;
        }
        // The extra 1 stands for the newline between lines: after "ab" the next line starts at 3.
        offset += box.len() + 1;
        top = bottom;
      }
      if (!found) {
        XLOG_DEBUG(kSpanTarget, "position beyond all line boxes, returning end of last line");
        // The loop also counted a newline after the last line, so it is taken off again: for "ab"
        // and "cde" offset is 7 and the end is 6.
        local = offset > 0 ? offset - 1 : 0;
      }
    }
    XLOG_DEBUG(kSpanTarget, "position={}, span_layout.bounds={}, rich_text_range={}, in span, utf8_ix={}", point,
               bounds, rich_text_range, local);
  }
  // Clamped so that a hit never yields an offset beyond this span.
  std::size_t result = rich_text_range.start.rich_text_utf8_ix + std::min(local, rich_text_range.rich_len());
  XLOG_DEBUG(kSpanTarget, "result={}", result);
  return result;
}

dore::CaretPosition RichTextSpanLayout::position_for_utf8_ix(std::size_t r) const {
  dore::SharedSpanLayout::Borrow layout = span_layout->borrow();
  dore::Bounds<Pixels> bounds = layout->bounds();
  std::size_t local = r > rich_text_range.start.rich_text_utf8_ix ? r - rich_text_range.start.rich_text_utf8_ix : 0;
  Pixels top = bounds.origin.y;
  for (const dore::LineBox& box : layout->line_boxes()) {
    if (local < box.utf8_ix) break;
    // The line's end is included, so in "ab", "cde" offset 2 is drawn after the b and offset 3
    // before the c.
    if (local <= box.utf8_ix + box.len()) {
      dore::CaretPosition caret =
          dore::caret_position(*box.state, local - box.utf8_ix, bounds.size.width, layout->text_align(), false);
      // The caret comes back relative to its line box, so the span's left edge and the line's top
      // are added to get window coordinates.
      return {caret.x + bounds.origin.x, caret.y + top, caret.height};
    }
    top += box.height();
  }
  // An offset that no line holds gets the bottom right corner of the span's bounds.
  return {bounds.origin.x + bounds.size.width, bounds.origin.y + bounds.size.height, layout->line_height()};
}

// ---- Hit tests ----

std::size_t rich_text_utf8_ix_for_position(const RichTextLayout& layout, Point point) {
  std::span<const RichTextSpanLayout> spans = layout.rich_text_span_layouts();
  for (const RichTextSpanLayout& span : spans) {
    dore::Bounds<Pixels> bounds = span.span_layout->borrow()->bounds();
    // Takes the first span whose bottom and right edges are not before the point, so the order of
    // the spans matters. For two cells at x 0 to 100 and 100 to 200, x 150 passes over the first
    // and hits the second.
    if (bounds.origin.y + bounds.size.height >= point.y && bounds.origin.x + bounds.size.width >= point.x) {
      std::size_t r = span.utf8_ix_for_position(point);
      XLOG_DEBUG(kTarget, "span, rich_text_utf8_ix={}", r);
      return r;
    }
    XLOG_DEBUG(kTarget, "position is beyond this span, continue to next");
  }
  if (!spans.empty()) {
    // With no such span the last one answers, so a layout that has spans gives an offset for any
    // point.
    std::size_t r = spans.back().utf8_ix_for_position(point);
    XLOG_DEBUG(kTarget, ".last rich_text_span_layout, rich_text_utf8_ix={}", r);
    return r;
  }
  XLOG_DEBUG(kTarget, "no rich_text_span_layouts, returning 0");
  return 0;
}

std::optional<dore::CaretPosition> position_for_rich_text_utf8_ix(const RichTextLayout& layout, std::size_t r) {
  std::span<const RichTextSpanLayout> spans = layout.rich_text_span_layouts();
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const RichTextRange& range = spans[i].rich_text_range;
    // Both ends are included, so an offset shared by two spans puts the caret at the end of the
    // earlier one.
    if (range.start.rich_text_utf8_ix <= r && r <= range.end.rich_text_utf8_ix) {
      XLOG_DEBUG(kTarget, "rich_text_span_layout_ix={}, rich_text_range={}", i, range);
      return spans[i].position_for_utf8_ix(r);
    }
  }
  if (spans.empty()) return std::nullopt;
  // An offset in no span goes to the last one, which treats an offset before it as its own start.
  // Only a layout without spans gives no caret.
  return spans.back().position_for_utf8_ix(r);
}

const SpanLink* span_link_for_position(const RichTextLayout& layout, Point point) {
  std::span<const RichTextSpanLayout> spans = layout.rich_text_span_layouts();
  // The hit test returns an offset even for a point far from the text, so without this check blank
  // space could count as a link. The returned pointer is into the layout's link list and is valid
  // only as long as that list.
  bool inside = std::any_of(spans.begin(), spans.end(), [&](const RichTextSpanLayout& span) {
    return contains_inclusive(span.span_layout->borrow()->bounds(), point);
  });
  if (!inside) return nullptr;
  std::size_t r = rich_text_utf8_ix_for_position(layout, point);
  // is_end keeps an offset in a gap at the end of the run before it, so it does not jump forward
  // into a link that starts the next run.
  std::size_t u = utf8_ix_from_rich_text_utf8_ix(layout, r, true);
  for (const SpanLink& link : layout.span_links()) {
    if (link.utf8_range.start <= u && u < link.utf8_range.end) {
      XLOG_DEBUG(kTarget, "rich_text_utf8_ix={}, utf8_ix={}, span_link={}", r, u, link);
      return &link;
    }
  }
  return nullptr;
}

// ---- Selection ----

std::vector<dore::Bounds<Pixels>> selection_segments(const RichTextLayout& layout,
                                                     std::optional<std::pair<std::size_t, std::size_t>> selection,
                                                     Point start, Point end, Pixels end_height) {
  // The band spans from the upper caret's top to the lower caret's top plus end_height, whichever
  // of the two points comes first. Carets at y 0 and 20 with height 20 give 0 to 40.
  Pixels band_top = start.y.min(end.y);
  Pixels band_bottom = start.y.max(end.y) + end_height;
  std::vector<dore::Bounds<Pixels>> selected;
  for (const RichTextSpanLayout& span : layout.rich_text_span_layouts()) {
    const RichTextRange& range = span.rich_text_range;
    if (selection) {
      // A span that only touches the selection is left out: 0 to 5 does not overlap a span of 5 to
      // 9. Without offsets the choice rests on positions alone.
      bool overlaps =
          range.start.rich_text_utf8_ix < selection->second && selection->first < range.end.rich_text_utf8_ix;
      if (!overlaps) continue;
    }
    dore::SharedSpanLayout::Borrow layout_ref = span.span_layout->borrow();
    dore::Bounds<Pixels> bounds = layout_ref->bounds();
    dore::TextAlign align = layout_ref->text_align();
    Pixels y = bounds.origin.y;
    for (const dore::LineBox& box : layout_ref->line_boxes()) {
      Pixels align_width = box.state->wrap_width.value_or(bounds.size.width);
      for (const dore::Segment& segment : box.state->segments) {
        Pixels x = bounds.origin.x + dore::alignment_offset(align, align_width, segment.width);
        Pixels top = y;
        // y moves on before any test can skip the row, or the rows after a skipped one would be
        // placed too high.
        y += segment.height;
        if (!(top + segment.height > band_top && top < band_bottom)) continue;
        // A row belongs to a caret's line when its top lies less than end_height below the caret's
        // top; the end caret's height serves for both lines.
        bool on_start_line = start.y <= top && top < start.y + end_height;
        bool on_end_line = end.y <= top && top < end.y + end_height;
        bool is_selected = true;
        // The horizontal test applies only on the carets' own lines; rows between them are taken
        // whatever their x.
        if (on_start_line && on_end_line) {
          is_selected = x + segment.width > start.x && x < end.x;
        } else if (on_start_line) {
          is_selected = x + segment.width > start.x;
        } else if (on_end_line) {
          is_selected = x < end.x;
        }
        // The whole segment is added, not cut off at the carets.
        if (is_selected) selected.push_back({{x, top}, {segment.width, segment.height}});
      }
    }
  }
  XLOG_DEBUG(kTarget, "positioned_segments.len={}", selected.size());
  return selected;
}

}  // namespace headless::rich_text
