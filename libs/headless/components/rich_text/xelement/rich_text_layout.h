// RichTextLayout: the geometric view of one laid-out frame of a rich text, built by the rich-text
// element from the markup, the spans it laid out and the links it found. It answers which rich-text
// offset lies under a point, where an offset's caret is drawn, which link lies under the pointer and
// which visual lines a selection covers, and converts between source and rich-text offsets.
//
// Offsets: a span shows its part of the rich text byte for byte, with one line break between its
// lines, so a span-local offset plus the span's rich start is a rich-text offset. The conversions
// run over the text runs: the `Text` items and the source pieces of code blocks, in order; an
// offset between runs (a separator) snaps to the end of the run before it or the start of the one
// after it. Inside a run whose shown bytes are not the source's (a decoded entity), an offset maps
// to the run's start, its end to its end.
//
// The view is four shared slices, cheap to copy into the frame's listeners. Span bounds are read
// when a query runs, so the listeners of a frame see the bounds of the latest paint. Main thread.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "dore/geometry/geometry.h"
#include "dore/span/span.h"
#include "dore/text/text_position.h"
#include "headless/components/rich_text/rich_text_markup/rich_text_markup.h"

namespace headless::rich_text {

using dore::Pixels;
using Point = dore::Point<dore::Pixels>;

// One laid-out span and the part of the rich text it shows.
struct RichTextSpanLayout {
  std::shared_ptr<dore::SharedSpanLayout> span_layout;
  RichTextRange rich_text_range;

  // The rich-text offset under `point`: the start above the span, the end of its last line below it.
  std::size_t utf8_ix_for_position(Point point) const;
  // The caret of a rich-text offset; past the span's lines, the bottom-right corner of its bounds.
  dore::CaretPosition position_for_utf8_ix(std::size_t rich_text_utf8_ix) const;
};

// What a stretch of the rich text shows: a `Text` run's source bytes (or its own), or a code
// block's code.
struct ShownRun {
  RichTextRange rich_text_range;
  std::optional<SharedString> text;
};

class RichTextLayout {
 public:
  // The text runs of a markup, as the conversions and copying read them.
  struct Runs {
    std::vector<RichTextRange> ranges;
    std::vector<ShownRun> shown;
  };
  static std::shared_ptr<const Runs> text_runs(const RichTextMarkups& markups);

  // `runs` are text_runs of `markups`.
  RichTextLayout(std::shared_ptr<const RichTextMarkups> markups, std::shared_ptr<const Runs> runs,
                 std::shared_ptr<const std::vector<RichTextSpanLayout>> span_layouts,
                 std::shared_ptr<const std::vector<SpanLink>> span_links);

  const RichTextMarkups& rich_text_markups() const { return *markups_; }
  // The runs the conversions use, sorted by both offsets.
  std::span<const RichTextRange> text_rich_text_ranges() const { return runs_->ranges; }
  // The runs that copying the visible text uses: `Text` items and whole code blocks.
  std::span<const ShownRun> shown_runs() const { return runs_->shown; }
  std::span<const RichTextSpanLayout> rich_text_span_layouts() const { return *span_layouts_; }
  std::span<const SpanLink> span_links() const { return *span_links_; }

 private:
  std::shared_ptr<const RichTextMarkups> markups_;
  std::shared_ptr<const Runs> runs_;
  std::shared_ptr<const std::vector<RichTextSpanLayout>> span_layouts_;
  std::shared_ptr<const std::vector<SpanLink>> span_links_;
};

// Rich-text offset to source offset, snapped to the runs: an offset after a run maps to its end
// (`is_end`) or to the next run's start.
std::size_t utf8_ix_from_rich_text_utf8_ix(const RichTextLayout& layout, std::size_t rich_text_utf8_ix, bool is_end);
// The same, carrying the offset past the end of its run without snapping (callers clamp).
std::size_t unclamped_utf8_ix_from_rich_text_utf8_ix(const RichTextLayout& layout, std::size_t rich_text_utf8_ix);
// Source offset to rich-text offset, snapped to the runs.
std::size_t rich_text_utf8_ix_from_utf8_ix(std::span<const RichTextRange> text_rich_text_ranges, std::size_t utf8_ix,
                                           bool is_end);

// The rich-text offset under a window point: the first span whose bottom is at or below it and
// whose right edge is at or right of it (so a row of table cells picks the column), else the last
// span; 0 without spans.
std::size_t rich_text_utf8_ix_for_position(const RichTextLayout& layout, Point point);
// The caret of an offset: the first span holding it (both ends included), else the last span.
std::optional<dore::CaretPosition> position_for_rich_text_utf8_ix(const RichTextLayout& layout,
                                                                  std::size_t rich_text_utf8_ix);
// The link whose visible text lies under a point inside a span (edges included).
const SpanLink* span_link_for_position(const RichTextLayout& layout, Point point);

// The visual lines a selection highlights, in window coordinates: every line between the carets'
// rows, and on the carets' own rows the lines that reach past them. Without a range every span
// takes part.
std::vector<dore::Bounds<Pixels>> selection_segments(const RichTextLayout& layout,
                                                     std::optional<std::pair<std::size_t, std::size_t>> selection,
                                                     Point start, Point end, Pixels end_height);

}  // namespace headless::rich_text
